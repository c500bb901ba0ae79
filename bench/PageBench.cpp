// The event-log page of a 72-hour recording holding 3,600 event-log entries and 720
// transducer changes (one element a minute: notes, ST events with acknowledgements,
// electrode checks, preliminary records replaced by their final ones, pauses), built
// through the store's XML track. Prints the medians of
//   events_page_ms      transform to HTML and layout in the page's rich-text document,
//   eventtrace_rows_ms  the "eventtrace" row list of the same log.
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/time/OleDate.h"
#include "store/TrackXML.h"
#include "visual/XSLRender.h"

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

// *entries counts the event-log entries (transducer changes are none).
ComPtr<IXMLDOMDocument> SeventyTwoHourLog(size_t* entries) {
    auto track = vora::store::TrackXML::CreateObject();
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 13;
    st.wHour = 8;
    DATE start = 0;
    SystemTimeToVariantTime(&st, &start);
    track->put_StartTime(start);
    const LONG step = 60000;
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
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    size_t entries = 0;
    ComPtr<IXMLDOMDocument> log = SeventyTwoHourLog(&entries);

    XSLRender page;
    XSLRender rows;
    if (FAILED(page.Init(Variant::I4(214), Variant::I4(238), Bstr())) ||
        FAILED(rows.Init(Variant::I4(214), Variant::I4(238), Bstr()))) {
        std::fprintf(stderr, "stylesheets not available\n");
        return 1;
    }
    rows.SetStartMode("eventtrace");
    size_t htmlBytes = 0;
    const double pageMs = MedianMs(9, [&] {
        std::string html;
        page.TransformToText(log.Get(), &html);
        QTextDocument document;
        document.setHtml(QString::fromStdString(html));
        document.setTextWidth(800);
        document.size();  // lays the page out
        htmlBytes = html.size();
    });
    const double rowsMs = MedianMs(9, [&] {
        ComPtr<IXMLDOMDocument> out;
        rows.TransformToDocument(log.Get(), &out);
    });
    std::printf("log_entries %zu\nhtml_bytes %zu\n", entries, htmlBytes);
    std::printf("events_page_ms %.1f\neventtrace_rows_ms %.1f\n", pageMs, rowsMs);
    return 0;
}
