// The event-log page of a 72-hour recording holding 3,600 event-log entries and 720
// transducer changes (one element a minute: notes, ST events with acknowledgements,
// electrode checks, preliminary records replaced by their final ones, pauses), built
// through the store's XML track. Prints the medians of
//   events_page_ms       what the user waits for: from the update that asks for a render
//                        until the HTML view's first screen (the first piece of the page of
//                        the log's first rows: copy of the log, transform on the worker,
//                        parse, layout) is painted,
//   events_page_full_ms  from the same update until every piece of the whole log is
//                        measured (laid out on a worker) and the page painted,
//   eventtrace_rows_ms   the "eventtrace" row list of the same log,
//   longest_stall_ms     the longest gap between ticks of a 5 ms timer on the interface
//                        thread from the update until the whole page is measured: how
//                        long the window stood frozen at worst (taking down the page before
//                        included),
//   page_mb_per_1000_rows  the heap the whole page of a 20,000-entry log (the same kinds of
//                        entry, 3.6 times as dense) holds, beyond the heap before it, per
//                        1,000 rows,
//   longnotes_page_full_ms, longnotes_longest_stall_ms  the same for a log of 31 notes of
//                        60,000 letters without a blank among 200 short notes, in a window
//                        300 pixels wide,
//   longnotes_new_width_stall_ms  the longest gap from giving that page a new width (240
//                        pixels) until it is measured again,
//   copy_all_stall_ms    the longest gap from a select-all and copy of the 3,600-entry page
//                        until the clipboard holds it, and copy_all_ms that time,
// and, to tell where the page's time goes, the parts of a render on their own:
//   page_transform_ms   the transform to HTML (on the worker thread in the view),
//   page_layout_ms      its HTML parsed and laid out as one table in a rich-text document
//                       1000 pixels wide (what the view never does).
// An argument sets the number of runs (9), fewer for a run under a profiler.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <malloc.h>
#include <QTimer>

#include <memory>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ProcessTiming.h"
#include "platform/time/OleDate.h"
#include "store/Recording.h"
#include "store/TrackXML.h"
#include "visual/pages/DHTMLPage.h"
#include "visual/pages/DHTMLView.h"
#include "visual/pages/PieceDocument.h"
#include "visual/render/XSLRender.h"
#include "visual/render/resources/ResourceIds.h"

namespace {

using vora::visual::XSLRender;

void Add(ITrackXML& track, LONG t, const char* name,
         std::initializer_list<std::pair<const char*, std::string>> attributes,
         const std::string& text = "") {
    ComPtr<IUnknown> unk;
    track.CreateEventElement(Bstr(name), &unk);
    auto element = unk.As<IXMLDOMElement>();
    for (const auto& [attribute, value] : attributes)
        element->setAttributeText(Bstr(attribute), Bstr(value));
    if (!text.empty())
        element->put_text(Bstr(text));
    track.AddEvent(t, unk.Get());
}

// *entries counts the event-log entries (transducer changes are none); out is the track.
// One element every `step` ms over 72 hours.
ComPtr<IXMLDOMDocument> SeventyTwoHourLog(size_t* entries, ComPtr<ITrackXML>& out,
                                          LONG step = 60000) {
    auto track = vora::store::TrackXML::CreateObject();
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 13;
    st.wHour = 8;
    DATE start = 0;
    SystemTimeToVariantTime(&st, &start);
    track->put_StartTime(start);
    const LONG end = 72 * 3600000;
    int serial = 0;
    *entries = 0;
    for (LONG t = 0; t < end; t += step) {
        const std::string ser = std::to_string(++serial);
        *entries += serial % 6 != 5;
        const std::string endTime = std::to_string(t + 300000);
        const std::string ackTime = std::to_string(t + 60000);
        switch (serial % 6) {
            case 0:
                Add(*track, t, "user", {{"ser", ser}, {"status", "0"}},
                    "Note " + ser + ": position changed <left> & checked");
                break;
            case 1:
                Add(*track, t, "episodic-tqrs-raise",
                    {{"ser", ser},
                     {"status", "2"},
                     {"end-time", endTime},
                     {"baseline10", "5"},
                     {"maxTQRS", "25"},
                     {"ack-mode", "0"},
                     {"ack-time", "0"},
                     {"ack-id", ""},
                     {"ack-note", ""}});
                // Its final record, acknowledged, replaces the preliminary one.
                Add(*track, t + 1000, "episodic-tqrs-raise",
                    {{"ser", ser},
                     {"status", "0"},
                     {"end-time", endTime},
                     {"baseline10", "5"},
                     {"maxTQRS", "30"},
                     {"ack-mode", "2"},
                     {"ack-time", ackTime},
                     {"ack-id", "RN Smith"},
                     {"ack-note", ""}});
                break;
            case 2:
                Add(*track, t, "check-electrode",
                    {{"ser", ser},
                     {"status", "0"},
                     {"end-time", endTime},
                     {"ack-mode", "0"},
                     {"ack-time", "0"},
                     {"ack-id", ""},
                     {"ack-note", ""}});
                break;
            case 3:
                Add(*track, t, "biphasic-tqrs",
                    {{"ser", ser},
                     {"status", "0"},
                     {"end-time", "-1"},
                     {"level", "2"},
                     {"num", "3"},
                     {"ack-mode", "2"},
                     {"ack-time", ackTime},
                     {"ack-id", ""},
                     {"ack-note", ""}});
                break;
            case 4:
                Add(*track, t, "system-pause",
                    {{"ser", ser}, {"status", "0"}, {"end-time", endTime}});
                break;
            default: {
                ComPtr<IUnknown> unk;
                track->CreateEventElement(Bstr("transducer"), &unk);
                auto element = unk.As<IXMLDOMElement>();
                element->setAttributeText(Bstr("changed"), Bstr("US1"));
                ComPtr<IUnknown> state;
                track->CreateEventElement(Bstr("state"), &state);
                state.As<IXMLDOMElement>()->setAttributeText(Bstr("name"), Bstr("US1"));
                state.As<IXMLDOMElement>()->setAttributeText(Bstr("value"),
                                                             Bstr(serial % 12 ? "1" : "0"));
                element->appendChild(state.As<IXMLDOMNode>().Get(), nullptr);
                track->AddEvent(t, unk.Get());
            }
        }
    }
    ComPtr<IUnknown> xml;
    track->get_Xml(&xml);
    out = ComPtr<ITrackXML>(track.Get());
    return xml.As<IXMLDOMDocument>();
}

template <class F>
double MedianMs(int runs, F&& run) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        auto begin = std::chrono::steady_clock::now();
        run();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count());
    }
    return vora::bench::Median(std::move(ms));
}

// The recording the page reads its log from: the log as its "Events" channel.
ComPtr<vora::store::Recording> RecordingWith(ITrackXML* log) {
    auto recording = vora::store::Recording::CreateObject();
    ComPtr<IChannelCollection> channels;
    ComPtr<IChannel> channel;
    ComPtr<ITrackCollection> tracks;
    LONG id = 0;
    if (FAILED(recording->get_Channels(&channels)) ||
        FAILED(channels->Add(Bstr("Events"), &channel)) || FAILED(channel->get_Tracks(&tracks)) ||
        FAILED(tracks->Add(0, log, &id)))
        return nullptr;
    return recording;
}

// The heap in use now, in bytes.
double HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// The longest gap between the ticks of a 5 ms timer while it runs.
class StallWatch {
  public:
    StallWatch() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }
    void Start() {
        longest_ = 0;
        last_ = std::chrono::steady_clock::now();
        timer_.start();
    }
    double Stop() {
        Tick();
        timer_.stop();
        return longest_;
    }

  private:
    void Tick() {
        const auto now = std::chrono::steady_clock::now();
        longest_ =
            std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }
    QTimer timer_;
    std::chrono::steady_clock::time_point last_;
    double longest_ = 0;
};

// The HTML view as the viewer hosts it, in a window of a usual size, showing the log.
struct HostedView {
    ComPtr<vora::visual::DHTMLView> view = vora::visual::DHTMLView::CreateObject();
    std::unique_ptr<QWidget> widget;

    bool Start(vora::store::Recording* recording, int width = 1020) {
        QWidget* w = nullptr;
        if (FAILED(view->Init(Variant::I4(214), Variant::I4(238), Bstr())) ||
            FAILED(view->CreateWidget(nullptr, &w)))
            return false;
        widget.reset(w);
        widget->resize(width, 700);
        widget->show();
        view->put_Recording(recording);
        view->put_Channel(Bstr("Events"));
        QCoreApplication::processEvents();
        return true;
    }
    // Until the whole page is laid out.
    void Finish() {
        while (view->Building())
            QCoreApplication::processEvents();
    }
};

// 200 short notes a minute apart, every seventh followed by a note of 60,000 letters
// without a blank (31 in all).
ComPtr<ITrackXML> LongNotesLog() {
    auto track = vora::store::TrackXML::CreateObject();
    track->put_StartTime(46000.25);
    std::string letters;
    for (size_t i = 0; i < 60000; ++i)
        letters += char('a' + i % 26);
    int serial = 0;
    for (int i = 0; i < 200; ++i) {
        Add(*track, 60000 * i, "user", {{"ser", std::to_string(++serial)}, {"status", "0"}},
            "Note " + std::to_string(i));
        if (i % 7 == 6 && serial < 300)
            Add(*track, 60000 * i + 30000, "user",
                {{"ser", std::to_string(++serial)}, {"status", "0"}}, letters);
    }
    return ComPtr<ITrackXML>(track.Get());
}

struct LongNotes {
    double fullMs = 0;
    double stallMs = 0;
    double newWidthStallMs = 0;
};

LongNotes LongNotesPage() {
    LongNotes result;
    ComPtr<ITrackXML> track = LongNotesLog();
    ComPtr<vora::store::Recording> recording = RecordingWith(track.Get());
    HostedView host;
    StallWatch watch;
    const auto begin = std::chrono::steady_clock::now();
    watch.Start();
    if (!recording || !host.Start(recording.Get(), 300))
        return result;
    host.Finish();
    result.stallMs = watch.Stop();
    host.widget->grab();
    result.fullMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    watch.Start();
    host.widget->resize(240, 700);
    QCoreApplication::processEvents();
    host.Finish();
    result.newWidthStallMs = watch.Stop();
    return result;
}

// The heap the whole page of a 20,000-entry log holds, in MB per 1,000 rows.
double PageMbPer1000Rows() {
    size_t entries = 0;
    ComPtr<ITrackXML> track;
    SeventyTwoHourLog(&entries, track, 10800);
    ComPtr<vora::store::Recording> recording = RecordingWith(track.Get());
    if (!recording)
        return -1;
    HostedView host;
    const double before = HeapBytes();
    if (!host.Start(recording.Get()))
        return -1;
    host.Finish();
    host.widget->grab();
    const double after = HeapBytes();
    return (after - before) / 1e6 / (double(entries) / 1000);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    size_t entries = 0;
    ComPtr<ITrackXML> track;
    ComPtr<IXMLDOMDocument> log = SeventyTwoHourLog(&entries, track);
    ComPtr<vora::store::Recording> recording = RecordingWith(track.Get());

    XSLRender page;
    XSLRender rows;
    const Variant sheet = Variant::I4(vora::visual::resource::kEventLogSheet);
    const Variant texts = Variant::I4(vora::visual::resource::kEventTextsSheet);
    if (!recording || FAILED(page.Init(sheet, texts, Bstr())) ||
        FAILED(rows.Init(sheet, texts, Bstr()))) {
        std::fprintf(stderr, "stylesheets or recording not available\n");
        return 1;
    }
    rows.SetStartMode("eventtrace");

    HostedView host;
    if (!host.Start(recording.Get())) {
        std::fprintf(stderr, "the HTML view did not start\n");
        return 1;
    }
    host.Finish();
    auto& view = host.view;
    QWidget* widget = host.widget.get();
    StallWatch watch;
    std::vector<double> firstScreen, fullPage, stalls;
    for (int i = 0; i < runs; ++i) {
        // The update schedules the render; the event loop shows the first rows, then the
        // rest of the page.
        const auto begin = std::chrono::steady_clock::now();
        watch.Start();
        auto ms = [&] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             begin)
                .count();
        };
        view->Updated(0, 0);
        while (!view->FirstRowsShown())
            QCoreApplication::processEvents();
        widget->grab();
        firstScreen.push_back(ms());
        if (!view->Building()) {
            std::fprintf(stderr, "the whole page came with the first screen\n");
            return 1;
        }
        host.Finish();
        stalls.push_back(watch.Stop());
        widget->grab();
        fullPage.push_back(ms());
    }
    // Select all and copy: the clipboard gets the text in a later turn.
    std::vector<double> copyStalls, copies;
    auto* pageWidget = static_cast<vora::visual::DHTMLPage*>(widget);
    for (int i = 0; i < runs; ++i) {
        QApplication::clipboard()->clear();
        const auto begin = std::chrono::steady_clock::now();
        watch.Start();
        QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
        QApplication::sendEvent(widget, &all);
        QApplication::sendEvent(widget, &copy);
        while (pageWidget->Copying())
            QCoreApplication::processEvents();
        copyStalls.push_back(watch.Stop());
        copies.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count());
    }
    const double pageMs = vora::bench::Median(std::move(firstScreen));
    const double fullMs = vora::bench::Median(std::move(fullPage));
    const double stallMs = vora::bench::Median(std::move(stalls));

    size_t htmlBytes = 0;
    std::string html;
    const double transformMs = MedianMs(runs, [&] {
        html.clear();
        page.TransformToText(log.Get(), &html);
        htmlBytes = html.size();
    });
    vora::visual::PieceFormat format;
    format.font = QApplication::font("QMessageBox");
    format.width = 1000;
    const double layoutMs = MedianMs(runs, [&] {
        vora::visual::PieceDocument document(html, format);
        document.Geometry();  // lays the page out
    });
    const double rowsMs = MedianMs(runs, [&] {
        ComPtr<IXMLDOMDocument> out;
        rows.TransformToDocument(log.Get(), &out);
    });
    host.widget.reset();
    const double pageMb = PageMbPer1000Rows();
    std::vector<double> longFull, longStall, longWidth;
    for (int i = 0; i < std::min(runs, 3); ++i) {
        const LongNotes longNotes = LongNotesPage();
        longFull.push_back(longNotes.fullMs);
        longStall.push_back(longNotes.stallMs);
        longWidth.push_back(longNotes.newWidthStallMs);
    }
    std::printf("log_entries %zu\nhtml_bytes %zu\n", entries, htmlBytes);
    std::printf("page_transform_ms %.1f\npage_layout_ms %.1f\n", transformMs, layoutMs);
    std::printf("events_page_ms %.1f\nevents_page_full_ms %.1f\n", pageMs, fullMs);
    std::printf("eventtrace_rows_ms %.1f\n", rowsMs);
    std::printf("longest_stall_ms %.1f\npage_mb_per_1000_rows %.2f\n", stallMs, pageMb);
    std::printf("copy_all_ms %.1f\ncopy_all_stall_ms %.1f\n",
                vora::bench::Median(std::move(copies)), vora::bench::Median(std::move(copyStalls)));
    std::printf("longnotes_page_full_ms %.1f\nlongnotes_longest_stall_ms %.1f\n",
                vora::bench::Median(std::move(longFull)),
                vora::bench::Median(std::move(longStall)));
    std::printf("longnotes_new_width_stall_ms %.1f\n", vora::bench::Median(std::move(longWidth)));
    return 0;
}
