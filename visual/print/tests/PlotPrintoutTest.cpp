// The printout through its component: chart pages that join to the whole recording at every
// paper speed and resolution, the header cells, the page count, and the layout for a device
// of another resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/gdi/RecordingDc.h"
#include "platform/time/LocalTime.h"
#include "visual/chart/tests/ChartTrack.h"
#include "visual/chart/tests/FakeRecording.h"
#include "visual/geometry/PaperUnits.h"
#include "visual/plot/PlotManager.h"
#include "visual/print/ChartPages.h"
#include "visual/print/EventLogPrint.h"
#include "visual/print/PlotPrintout.h"
#include "visual/print/PrintPageGeometry.h"
#include "visual/print/PrintoutHeader.h"
#include "visual/render/tests/EventLogFixture.h"
#include "visual/views/ViewConfiguration.h"

namespace vora::visual::test {
namespace {

using vora::gdi::RecordingDc;

// View settings that count their layouts and lay nothing out unless a test gives them a
// layout, so the chart keeps what a test put into it; like the real layout, a layout hands the
// paper speed to the printout.
class CountingConfiguration : public ComObject<CountingConfiguration, IViewConfiguration> {
  public:
    LONG layouts = 0;
    LONG hdpi = 600, vdpi = 600, timeScale = 1;
    EHRScale hrScale = hrs50to210;
    VARIANT_BOOL patientInfo = VARIANT_FALSE;
    std::function<void()> layOut;

    HRESULT Init(IVisual* visual) override {
        ++layouts;
        if (layOut)
            layOut();
        if (auto printout = ComPtr<IVisual>(visual).As<IPlotPrintout>())
            printout->put_TimeScale(timeScale);
        return S_OK;
    }
    HRESULT get_HDPI(LONG* v) override { return *v = hdpi, S_OK; }
    HRESULT put_HDPI(LONG v) override { return hdpi = v, S_OK; }
    HRESULT get_VDPI(LONG* v) override { return *v = vdpi, S_OK; }
    HRESULT put_VDPI(LONG v) override { return vdpi = v, S_OK; }
    HRESULT get_HRScaleType(EHRScale* v) override { return *v = hrScale, S_OK; }
    HRESULT put_HRScaleType(EHRScale v) override { return hrScale = v, S_OK; }
    HRESULT get_TimeScale(LONG* v) override { return *v = timeScale, S_OK; }
    HRESULT put_TimeScale(LONG v) override { return timeScale = v, S_OK; }
    HRESULT LoadFromRegistry(const Bstr&, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT SaveToRegistry(const Bstr&, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_DisplayPatientInfo(VARIANT_BOOL* v) override { return *v = patientInfo, S_OK; }
    HRESULT put_DisplayPatientInfo(VARIANT_BOOL v) override { return patientInfo = v, S_OK; }
};

// A chart element with data from 0 to lastMs that records which visual positions each page
// lets it draw: the columns of its rectangle inside the clip, shifted by the offset.
class PositionRecorder : public ComObject<PositionRecorder, IPlottable> {
  public:
    explicit PositionRecorder(LONG lastMs) : lastMs_(lastMs) {}

    std::map<LONG, int> drawn;  // position -> times drawn
    LONG plots = 0;
    LONG msPerDot = 0;  // as the last page drew it

    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override {
        if (di.mode != dmForeground)
            return S_FALSE;
        ++plots;
        msPerDot = si.timeScale;
        const RECT clip = di.hdc->GetClipBox();
        const LONG from = std::max(si.rcBounds.left, clip.left);
        const LONG to = std::min(si.rcBounds.right, clip.right);
        for (LONG x = from; x < to; ++x) {
            const LONG p = x + si.xOffset;
            if (p >= 0 && p <= lastMs_ / si.timeScale)
                ++drawn[p];
        }
        return S_OK;
    }
    HRESULT GetExtent(LONG scale, LONG* left, LONG* right) override {
        *left = 0;
        *right = lastMs_ / scale;
        return S_OK;
    }
    HRESULT Query(const SizeInfo&, const DrawInfo&, LONG, LONG, Variant*) override {
        return S_FALSE;
    }

  private:
    LONG lastMs_;
};

struct Fixture {
    ComPtr<CountingConfiguration> configuration = CountingConfiguration::CreateObject();
    ComPtr<PlotPrintout> printout;
    ComPtr<testing::FakeRecording> recording = testing::FullRecording(false);
    ComPtr<EventLogPrint> eventLog = EventLogPrint::CreateObject();

    Fixture() {
        ObjectCreator create = [this](REFCLSID clsid, IUnknown** object) -> HRESULT {
            if (clsid == CLSID_PlotManager)
                return ReturnInterface(PlotManager::CreateObject(), IID_IUnknown,
                                       reinterpret_cast<void**>(object));
            if (clsid == CLSID_ViewConfiguration)
                return ReturnInterface(configuration, IID_IUnknown,
                                       reinterpret_cast<void**>(object));
            if (clsid == CLSID_EventLogPrint)
                return ReturnInterface(eventLog, IID_IUnknown, reinterpret_cast<void**>(object));
            return testing::CreateChartClass(clsid, object);
        };
        EXPECT_EQ(PlotPrintout::TryCreateObject(&printout, create), S_OK);
        printout->SetClock([] { return 46369.5; });
    }

    // The recording with a chart of data from 0 to lastMs through `element`.
    void Show(IPlottable* element) {
        ASSERT_EQ(printout->put_Recording(recording.Get()), S_OK);
        Chart(element);
    }
    // The chart alone, as a layout would make it.
    void Chart(IPlottable* element) {
        ComPtr<IPlotManager> pm;
        ASSERT_EQ(printout->get_PlotManager(&pm), S_OK);
        pm->Reset();
        // One time slice from the start: no pauses to cut.
        auto slices = vora::store::TrackByte::CreateObject();
        slices->AddEvent(0, 1);
        recording->tracks["Time Slices"] = ComPtr<ITrack>(slices.Get());
        pm->put_TimeSliceTrack(slices.Get());
        pm->AddBand(0, 180000);
        ASSERT_EQ(pm->AddPlottable(Bstr("data"), 0, 0, element, Variant()), S_OK);
    }
};

RecordingDc PrinterDc(LONG dpi) {
    return RecordingDc(SIZE{11 * dpi, 8 * dpi}, dpi, true);
}

TEST(PlotPrintoutTest, ChartPagesJoinToTheWholeRecordingAtEverySpeedAndResolution) {
    // 2 h 10 min and a bit: several pages at every speed, the last one partly filled.
    constexpr LONG kLastMs = 7801234;
    for (LONG dpi : {300, 600}) {
        for (LONG speed : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << dpi << " dpi, " << speed << " cm/min");
            Fixture f;
            f.configuration->timeScale = speed;
            f.configuration->hdpi = f.configuration->vdpi = dpi;
            auto recorder = PositionRecorder::CreateObject(kLastMs);
            f.Show(recorder.Get());
            RecordingDc dc = PrinterDc(dpi);
            ASSERT_EQ(f.printout->Init(&dc), S_OK);
            LONG total = 0;
            ASSERT_EQ(f.printout->TotalPages(&total), S_OK);
            ASSERT_GE(total, 3);
            LONG isLog = 0;
            f.printout->IsEventLogPage(0, &isLog);
            EXPECT_EQ(isLog, 1) << "an empty event log still has its page";
            f.printout->IsEventLogPage(1, &isLog);
            EXPECT_EQ(isLog, 0);
            for (LONG page = 1; page < total; ++page) {
                const size_t before = recorder->drawn.size();
                ASSERT_EQ(f.printout->Print(&dc, page), S_OK);
                EXPECT_GT(recorder->drawn.size(), before) << "page " << page << " draws data";
            }
            const LONG last = kLastMs / MsPerPrinterDot(dpi, CmPerMinute{speed}).value;
            EXPECT_EQ(recorder->drawn.size(), static_cast<size_t>(last + 1)) << "no gap";
            EXPECT_TRUE(std::all_of(recorder->drawn.begin(), recorder->drawn.end(),
                                    [](const auto& p) { return p.second == 1; }))
                << "no overlap";
            EXPECT_EQ(f.configuration->layouts, 1) << "the resolution matched: no new layout";
            EXPECT_TRUE(dc.SelectionsRestored());
        }
    }
}

TEST(PlotPrintoutTest, ADeviceOfAnotherResolutionLaysOutAgainOnceAndTimeScale300Prints) {
    // The caller's own configuration, whose layout puts a fresh element into the chart.
    Fixture f;
    auto own = CountingConfiguration::CreateObject();
    own->timeScale = 2;
    ComPtr<PositionRecorder> laidOut;
    own->layOut = [&] {
        laidOut = PositionRecorder::CreateObject(3600000);
        f.Chart(laidOut.Get());
    };
    ASSERT_EQ(f.printout->put_Recording(f.recording.Get()), S_OK);
    ASSERT_EQ(f.printout->put_Configuration(own.Get()), S_OK);
    ASSERT_EQ(own->layouts, 1);
    const LONG setAside = f.configuration->layouts;
    RecordingDc printer = PrinterDc(600);
    ASSERT_EQ(f.printout->Init(&printer), S_OK);
    LONG total = 0;
    f.printout->TotalPages(&total);
    ASSERT_GE(total, 2);

    // A preview on a screen: the configuration lays the chart out for its resolution and
    // keeps it. The window changed its paper speed since the count; the pages print at the
    // counted one.
    own->timeScale = 3;
    const ComPtr<PositionRecorder> forThePrinter = laidOut;
    RecordingDc preview = PrinterDc(300);
    ASSERT_EQ(f.printout->Print(&preview, 1), S_OK);
    EXPECT_EQ(own->layouts, 2);
    EXPECT_EQ(own->hdpi, 300);
    EXPECT_EQ(own->vdpi, 300);
    EXPECT_NE(laidOut, forThePrinter);
    EXPECT_EQ(forThePrinter->plots, 0);
    EXPECT_GT(laidOut->plots, 0) << "the page draws the configuration's new layout";
    EXPECT_EQ(laidOut->msPerDot, MsPerPrinterDot(300, CmPerMinute{2}).value);
    EXPECT_EQ(f.printout->PrintoutTable()[3].value, "2 cm/min, 50-210 bpm");
    EXPECT_EQ(f.configuration->layouts, setAside) << "the configuration replaced stays aside";
    ASSERT_EQ(f.printout->Print(&preview, 0), S_OK);
    ASSERT_EQ(f.printout->Print(&preview, 1), S_OK);
    EXPECT_EQ(own->layouts, 2) << "the same device: no new layout";
    // Back on the printer, the chart is laid out for it again.
    ASSERT_EQ(f.printout->Print(&printer, total - 1), S_OK);
    EXPECT_EQ(own->layouts, 3);
    EXPECT_EQ(own->hdpi, 600);
    EXPECT_EQ(laidOut->msPerDot, MsPerPrinterDot(600, CmPerMinute{2}).value);

    // 300 cm per minute at 600 dpi is less than a millisecond per dot: it prints at one.
    Fixture fast;
    fast.configuration->timeScale = 300;
    auto data = PositionRecorder::CreateObject(600000);
    fast.Show(data.Get());
    ASSERT_EQ(fast.printout->Reset(), S_OK);
    ASSERT_EQ(fast.printout->Init(&printer), S_OK);
    fast.printout->TotalPages(&total);
    const LONG width = ChartPageRects(600, 600).chart.right - ChartPageRects(600, 600).chart.left;
    EXPECT_EQ(total, 1 + (600000 + width) / width);
    ASSERT_EQ(fast.printout->Print(&printer, total - 1), S_OK);
    EXPECT_TRUE(data->drawn.contains(600000)) << "the last millisecond is on the last page";
}

TEST(PlotPrintoutTest, PagesOutsideTheCountAndNullArgumentsAreRefused) {
    Fixture f;
    RecordingDc dc = PrinterDc(600);
    EXPECT_EQ(f.printout->Print(&dc, 0), E_INVALIDARG) << "no pages before Init";
    ASSERT_EQ(f.printout->put_Recording(f.recording.Get()), S_OK);
    ASSERT_EQ(f.printout->Init(&dc), S_OK);
    LONG total = 0;
    ASSERT_EQ(f.printout->TotalPages(&total), S_OK);
    EXPECT_EQ(total, 1) << "an empty recording: its event-log page only";
    EXPECT_EQ(f.printout->Print(&dc, 1), E_INVALIDARG);
    EXPECT_EQ(f.printout->Print(&dc, -1), E_INVALIDARG);
    EXPECT_EQ(f.printout->Print(nullptr, 0), E_POINTER);
    EXPECT_EQ(f.printout->Init(nullptr), E_POINTER);
    EXPECT_EQ(f.printout->TotalPages(nullptr), E_POINTER);
    EXPECT_EQ(f.printout->put_Configuration(nullptr), E_INVALIDARG);
    Bstr path;
    EXPECT_EQ(f.printout->get_Path(&path), E_NOTIMPL);
    EXPECT_EQ(f.printout->Print(&dc, 0), S_OK);
    EXPECT_TRUE(dc.SelectionsRestored());
}

// The header document of a recording: a header element with its names, and the patient
// elements in the order the recording gave them.
ComPtr<ITrackXML> HeaderTrack(bool header, const char* caseName,
                              std::initializer_list<const char*> names) {
    TrackBuilder b;
    if (header) {
        TrackBuilder::Attributes with{{"case-name", caseName ? caseName : ""},
                                      {"unit-name", "Unit 3"}};
        TrackBuilder::Attributes without{{"unit-name", "Unit 3"}};
        b.Add(0, "header", caseName ? with : without);
    }
    b.Add(0, "patient-id", {}, "P-17");
    for (const char* name : names)
        b.Add(1000, "patient-name", {}, name);
    return ComPtr<ITrackXML>(b.Track());
}

TEST(PlotPrintoutTest, HeaderCellsAsTheRecordingAndTheSettingsGiveThem) {
    datetime::SetUtcOffsetOverride(60);
    struct Case {
        const char* what;
        bool header;
        const char* caseName;
        std::initializer_list<const char*> names;
        LONG speed;
        EHRScale scale;
        std::vector<std::string> recordingValues;  // id, name, file name, page
        std::string settings;
        std::string unit;
    };
    const Case cases[] = {
        {"later name wins",
         true,
         "Case 7",
         {"Old Name", "New Name"},
         3,
         hrs50to210,
         {"P-17", "New Name", "Case 7", "1(1)"},
         "3 cm/min, 50-210 bpm",
         "Unit 3"},
        {"no case name",
         true,
         nullptr,
         {"Only"},
         1,
         hrs30to240,
         {"P-17", "Only", "", "1(1)"},
         "1 cm/min, 30-240 bpm",
         "Unit 3"},
        {"no header element",
         false,
         nullptr,
         {},
         2,
         static_cast<EHRScale>(7),
         {"P-17", "", "", "1(1)"},
         "2 cm/min",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.configuration->timeScale = c.speed;
        f.configuration->hrScale = c.scale;
        f.configuration->patientInfo = VARIANT_FALSE;  // hidden on screen, printed all the same
        f.recording->tracks["Header"] = HeaderTrack(c.header, c.caseName, c.names);
        ASSERT_EQ(f.printout->put_Recording(f.recording.Get()), S_OK);
        RecordingDc dc = PrinterDc(600);
        ASSERT_EQ(f.printout->Init(&dc), S_OK);
        ASSERT_EQ(f.printout->Print(&dc, 0), S_OK);
        const HeaderTable& r = f.printout->RecordingTable();
        ASSERT_EQ(r.size(), 5u);
        EXPECT_EQ((std::vector<std::string>{r[1].value, r[2].value, r[3].value, r[4].value}),
                  c.recordingValues);
        const HeaderTable& p = f.printout->PrintoutTable();
        ASSERT_EQ(p.size(), 5u);
        EXPECT_EQ(p[3].value, c.settings);
        EXPECT_EQ(p[4].value, c.unit);
        EXPECT_EQ(p[1].value, r[0].value) << "the printout range starts with the recording";
        // The values are on the page.
        const auto calls = dc.DrawingCalls();
        for (const std::string& v : c.recordingValues) {
            if (v.empty())
                continue;
            EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& call) {
                return call.find(",\"" + v + "\")") != std::string::npos;
            })) << v;
        }
    }
    {
        // The settings cell names the speed the chart is drawn at, the one the layout handed
        // over, also when the shared configuration changed since.
        Fixture f;
        f.configuration->timeScale = 3;
        ASSERT_EQ(f.printout->put_Recording(f.recording.Get()), S_OK);
        f.configuration->timeScale = 1;
        RecordingDc dc = PrinterDc(600);
        ASSERT_EQ(f.printout->Init(&dc), S_OK);
        ASSERT_EQ(f.printout->Print(&dc, 0), S_OK);
        EXPECT_EQ(f.printout->PrintoutTable()[3].value, "3 cm/min, 50-210 bpm");
    }
    EXPECT_EQ(PageText(0, 5), "1(5)");
    EXPECT_EQ(PageText(1, 5), "2(5)");
    EXPECT_EQ(SettingsText(CmPerMinute{3}, hrs50to210), "3 cm/min, 50-210 bpm");
    datetime::SetUtcOffsetOverride(std::nullopt);
}

// The em height in millimetres of every font of `face` and `weight` (a pattern) a page
// selected, and the diameters of its circles.
struct PaperSizes {
    std::vector<double> emMm;
    std::vector<double> circleMm;
};

PaperSizes SizesOnPaper(const RecordingDc& dc, const std::string& face, const std::string& weight,
                        LONG dpi) {
    PaperSizes sizes;
    const std::regex font("^SelectFont\\(font\\(" + face + ",-([0-9]+)," + weight + "[,)]");
    const std::regex ellipse("^Ellipse\\((-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)\\)");
    std::smatch m;
    for (const std::string& call : dc.Log()) {
        if (std::regex_search(call, m, font))
            sizes.emMm.push_back(std::stod(m[1]) * 25.4 / dpi);
        else if (std::regex_search(call, m, ellipse))
            sizes.circleMm.push_back((std::stod(m[3]) - std::stod(m[1])) * 25.4 / dpi);
    }
    return sizes;
}

// The width of the widest pen a page selected.
LONG WidestPen(const RecordingDc& dc) {
    const std::regex pen("^SelectPen\\(pen\\([a-z]+,[a-z]+,([0-9]+),");
    std::smatch m;
    LONG widest = 0;
    for (const std::string& call : dc.Log()) {
        if (std::regex_search(call, m, pen))
            widest = std::max<LONG>(widest, std::stol(m[1]));
    }
    return widest;
}

// On paper the chart's labels measure 2400 / unitScale points at the screen reference, an em
// of 3200 layout units on every printer, alike for the grid's values and the clock times; a
// maternal heart-rate circle measures 1200 layout units (the bold ST captions, at 2000 / unitScale
// points, 2667 units). With the 30-240 scale the bands hold 190000 units in the chart's 180 mm:
// an em of 3.03 mm, circles of 1.14 mm.
TEST(PlotPrintoutTest, ChartTextsAndSymbolsKeepTheirSizeOnPaperAtEveryResolution) {
    for (LONG dpi : {300, 600, 1200}) {
        SCOPED_TRACE(::testing::Message() << dpi << " dpi");
        auto configuration = ViewConfiguration::CreateObject();
        configuration->SetObjectCreator(testing::CreateChartClass);
        configuration->put_HRScaleType(hrs30to240);  // heart rates on the paper's fixed scale
        Fixture f;
        auto recording = testing::FullRecording(true);
        recording->tracks["Time Slices"] =
            testing::ByteTrack(testing::ClockDate(10, 0, 20), {{0, 1}}).Get();
        auto fecg = vora::store::TrackShort::CreateObject();
        fecg->put_StartTime(testing::ClockDate(10, 0, 20));
        for (LONG t = 0; t <= 3600000; t += 1000)
            fecg->AddEvent(t, 140);
        recording->tracks["FECG"] = ComPtr<ITrack>(fecg.Get());
        ComPtr<ITrackShort> mhr;
        recording->tracks["MHR Display"]->QueryInterface(ITrackShort::iid, mhr.AsVoidOut());
        for (LONG t = 1000; t <= 3600000; t += 1000)
            mhr->AddEvent(t, 90);
        ASSERT_EQ(f.printout->put_Configuration(configuration.Get()), S_OK);
        ASSERT_EQ(f.printout->put_Recording(recording.Get()), S_OK);
        RecordingDc dc = PrinterDc(dpi);
        ASSERT_EQ(f.printout->Init(&dc), S_OK);
        dc.ClearLog();
        ASSERT_EQ(f.printout->Print(&dc, 1), S_OK);
        for (const char* face : {"Arial", "Verdana"}) {
            const PaperSizes sizes = SizesOnPaper(dc, face, "400", dpi);
            ASSERT_FALSE(sizes.emMm.empty()) << face;
            for (double em : sizes.emMm) {
                // The header strip's own fonts are true 6 and 10 points.
                if (std::abs(em - 25.4 * 6 / 72) < 0.1 || std::abs(em - 25.4 * 10 / 72) < 0.1)
                    continue;
                EXPECT_NEAR(em, 3.2 * 18 / 19, 0.1) << face;
            }
        }
        for (double em : SizesOnPaper(dc, "Arial", "700", dpi).emMm)
            EXPECT_NEAR(em, 3.2 * 18 / 19 * 2000 / 2400, 0.1) << "bold";
        const PaperSizes circles = SizesOnPaper(dc, "none", "", dpi);
        ASSERT_FALSE(circles.circleMm.empty());
        for (double d : circles.circleMm)
            EXPECT_NEAR(d, 1.2 * 18 / 19, 0.15);  // whole dots, halved for the radius
        // The heart rate's 0.15 mm in this device's dots, or the maternal trace's 2 dots.
        EXPECT_EQ(WidestPen(dc), std::max<LONG>(dpi * 150 / 25400, 2));
    }
    datetime::SetUtcOffsetOverride(std::nullopt);
}

TEST(PlotPrintoutTest, TheEventLogIsTransformedOncePerRecordingNotOncePerLayoutOrPage) {
    Fixture f;
    TrackBuilder log;
    for (int i = 0; i < 400; ++i)
        log.Add(60000 * i, "user", {{"ser", std::to_string(i + 1)}, {"status", "0"}},
                "note " + std::to_string(i));
    f.recording->tracks["Events"] = ComPtr<ITrack>(log.Track());
    ASSERT_EQ(f.printout->put_Recording(f.recording.Get()), S_OK);
    const unsigned long before = EventRowSource::TransformsRun("print");
    RecordingDc printer = PrinterDc(600);
    ASSERT_EQ(f.printout->Init(&printer), S_OK);
    EXPECT_EQ(EventRowSource::TransformsRun("print") - before, 1u);
    LONG pages = 0;
    for (LONG isLog = 1; isLog; ++pages)
        f.printout->IsEventLogPage(pages, &isLog);
    ASSERT_GE(--pages, 3) << "the fixture needs several event-log pages";

    for (LONG page = 0; page < pages; ++page)
        ASSERT_EQ(f.printout->Print(&printer, page), S_OK);
    // A preview of another resolution lays the same rows out again.
    RecordingDc preview = PrinterDc(300);
    for (LONG page = 0; page < pages; ++page)
        ASSERT_EQ(f.printout->Print(&preview, page), S_OK);
    EXPECT_EQ(f.eventLog->Rows().size(), 400u);

    // A new layout takes the same rows: through Init, or through the first page printed
    // after a Reset that no Init followed.
    ASSERT_EQ(f.printout->Init(&printer), S_OK);
    ASSERT_EQ(f.printout->Reset(), S_OK);
    for (LONG page = 0; page < pages; ++page)
        ASSERT_EQ(f.printout->Print(&printer, page), S_OK);
    EXPECT_EQ(EventRowSource::TransformsRun("print") - before, 1u);
    EXPECT_EQ(f.eventLog->Rows().size(), 400u);
}

}  // namespace
}  // namespace vora::visual::test
