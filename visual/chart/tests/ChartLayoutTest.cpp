/*
 * Tests LayOutChart by handing it a PlotManagerLog, which writes each plot-manager call as one
 * text line, and comparing the lines. The cases are full screen and printout layouts, the maternal
 * display variant, a missing recording, and a recording with channels taken out. Recordings come
 * from FullRecording and elements from CreateChartClass, so a line's kind and mode show what each
 * element was made as.
 */
#include "visual/chart/ChartLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "visual/chart/tests/FakeRecording.h"

namespace vora::visual {
namespace {

using testing::CreateChartClass;
using testing::FakeRecording;
using testing::FullRecording;

// Writes down what a layout does to its plot manager, one line per call.
class PlotManagerLog : public ComObject<PlotManagerLog, IPlotManager> {
  public:
    // The lines in the order the layout made its calls.
    std::vector<std::string> calls;

    // Written as "band <pixel> <rel>", so "band 16 0" is a fixed 16-pixel band and "band 0 70000"
    // is a relative one.
    HRESULT AddBand(LONG pixel, LONG rel) override {
        return Note("band " + std::to_string(pixel) + " " + std::to_string(rel));
    }
    HRESULT AddPlottable(const Bstr& id, LONG start, LONG end, IUnknown* element,
                         const Variant& mode) override {
        // The kind is the first interface in this order that the element answers, or "?" if it
        // answers none of them; the order decides the kind of any element answering several.
        std::string kind = "?";
        ComPtr<IUnknown> probe;
        if (SUCCEEDED(element->QueryInterface(ISimpleGrid::iid, probe.AsVoidOut())))
            kind = "grid";
        else if (SUCCEEDED(element->QueryInterface(ILineTrace::iid, probe.AsVoidOut())))
            kind = "line";
        else if (SUCCEEDED(element->QueryInterface(ITimeLine::iid, probe.AsVoidOut())))
            kind = "time";
        else if (SUCCEEDED(element->QueryInterface(ITQRSTrace::iid, probe.AsVoidOut())))
            kind = "tqrs";
        else if (SUCCEEDED(element->QueryInterface(IEventTrace::iid, probe.AsVoidOut())))
            kind = "events";
        else if (SUCCEEDED(element->QueryInterface(ISTEventTrace::iid, probe.AsVoidOut())))
            kind = "st";
        // Every element holds the track of its channel.
        ComPtr<ITrace> trace;
        ComPtr<ITrack> track;
        // Only elements answering ITrace are checked. One whose get_Track fails or gives null gets
        // " without track" added, so every expected line without that suffix proves the track was
        // set.
        if (SUCCEEDED(element->QueryInterface(ITrace::iid, trace.AsVoidOut())) &&
            (FAILED(trace->get_Track(&track)) || !track))
            kind += " without track";
        // A mode of VT_ERROR is written as "-"; any other mode is read as a BSTR.
        const std::string m = mode.vt() == VT_ERROR ? "-" : mode.bstrVal().Str();
        return Note(id.Str() + " " + std::to_string(start) + "-" + std::to_string(end) + " " +
                    kind + " " + m);
    }
    // The calls that only answer questions return E_NOTIMPL and are not noted, so the log holds
    // only what the layout sets.
    HRESULT pixelHeight(LONG, LONG*) override { return E_NOTIMPL; }
    // Only whether a slice track was given is noted, not which one.
    HRESULT put_TimeSliceTrack(ITrackByte* t) override { return Note(t ? "slices" : "no slices"); }
    HRESULT get_TimeSliceTrack(ITrackByte**) override { return E_NOTIMPL; }
    HRESULT GetVisualExtent(LONG, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT TimeToVisual(LONG, LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT VisualToTime(LONG, LONG, LONG*) override { return E_NOTIMPL; }
    // The flag is written as a number; VARIANT_FALSE is 0, so "show 2 0" hides band 2.
    HRESULT ShowBand(LONG band, VARIANT_BOOL show) override {
        return Note("show " + std::to_string(band) + " " + std::to_string(show));
    }
    HRESULT BandVisible(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT EditPlottable(const Bstr&, LONG, LONG, const Variant&) override { return E_NOTIMPL; }
    HRESULT ShowPlottable(const Bstr&, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT SetSeparator(LONG s, LONG e) override {
        return Note("separator " + std::to_string(s) + "-" + std::to_string(e));
    }
    HRESULT Reset() override { return Note("reset"); }

  private:
    // Every noted call succeeds, so the layout never meets a failure from the log.
    HRESULT Note(std::string call) {
        calls.push_back(std::move(call));
        return S_OK;
    }
};

// Lays out a full recording, expects S_OK, and returns the call lines.
std::vector<std::string> Layout(LayoutSettings s, LayoutTarget target, bool maternalDisplay) {
    auto pm = PlotManagerLog::CreateObject();
    EXPECT_EQ(
        LayOutChart(pm.Get(), FullRecording(maternalDisplay).Get(), s, target, CreateChartClass),
        S_OK);
    return pm->calls;
}

// The expected order is: reset, slices, ten bands, the separator, the plottables in plan order,
// and hiding band 2 last.
TEST(ChartLayout, ScreenChartAt30To240) {
    EXPECT_EQ(Layout({hrs30to240, CmPerMinute{1}, 600}, LayoutTarget::Screen, false),
              (std::vector<std::string>{"reset",
                                        "slices",
                                        "band 16 0",
                                        "band 0 70000",
                                        "band 0 70000",
                                        "band 0 30000",
                                        "band 0 20000",
                                        "band 0 10000",
                                        "band 0 25000",
                                        "band 0 25000",
                                        "band 16 0",
                                        "band 1 0",
                                        "separator 1-5",
                                        "TL2 8-8 time -",
                                        "TL1 0-0 time -",
                                        "GridFECGAvg 6-6 grid -",
                                        "GridBP 5-5 grid -",
                                        "GridTQRS 4-4 grid -",
                                        "GridUA 3-3 grid -",
                                        "GridHR2 2-2 grid -",
                                        "GridHR 1-1 grid -",
                                        "FECG 1-1 line -",
                                        "US1 1-1 line -",
                                        "US2 1-1 line -",
                                        "MHR 1-1 line -",
                                        "TOCO 3-3 line -",
                                        "IUP 3-3 line -",
                                        "EVM 3-3 line -",
                                        "TQRS 4-5 tqrs -",
                                        "BP 5-5 tqrs BP",
                                        "ECGAvg 6-6 tqrs ECGAvg",
                                        "Events 1-5 events no-text",
                                        "STEvents 1-1 st -",
                                        "show 2 0"}));
}

// Index 3 is the first band after "band 16 0": 80000 here against 70000 at 30-240 and 1 cm per
// minute. Index 5 is 20000 against 30000.
TEST(ChartLayout, ScreenChartAt50To210WithMaternalDisplayValues) {
    const auto calls = Layout({hrs50to210, CmPerMinute{2}, 600}, LayoutTarget::Screen, true);
    EXPECT_EQ(calls[3], "band 0 80000");
    EXPECT_EQ(calls[5], "band 0 20000");
    // With maternal display values, MHRDisplay is laid out and the plain MHR line is not.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "MHRDisplay 1-1 line -"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "MHR 1-1 line -"), calls.end());
}

// Paper opens with a band of 0 pixels and relative size 5000, has eight bands with a separator
// over 1 to 6, drops TL2, and moves Events to band 7 without a mode; band 2 is still hidden.
TEST(ChartLayout, PrintoutChart) {
    EXPECT_EQ(Layout({hrs30to240, CmPerMinute{1}, 600}, LayoutTarget::Printout, false),
              (std::vector<std::string>{"reset",
                                        "slices",
                                        "band 0 5000",
                                        "band 0 70000",
                                        "band 0 70000",
                                        "band 0 30000",
                                        "band 0 20000",
                                        "band 0 10000",
                                        "band 0 25000",
                                        "band 0 30000",
                                        "separator 1-6",
                                        "TL1 0-0 time -",
                                        "GridFECGAvg 6-6 grid -",
                                        "GridBP 5-5 grid -",
                                        "GridTQRS 4-4 grid -",
                                        "GridUA 3-3 grid -",
                                        "GridHR2 2-2 grid -",
                                        "GridHR 1-1 grid -",
                                        "FECG 1-1 line -",
                                        "US1 1-1 line -",
                                        "US2 1-1 line -",
                                        "MHR 1-1 line -",
                                        "TOCO 3-3 line -",
                                        "IUP 3-3 line -",
                                        "EVM 3-3 line -",
                                        "TQRS 4-5 tqrs -",
                                        "BP 5-5 tqrs BP",
                                        "ECGAvg 6-6 tqrs ECGAvg",
                                        "Events 7-7 events -",
                                        "STEvents 1-1 st -",
                                        "show 2 0"}));
}

// A null recording still returns S_OK, but the layout makes only the reset call: no slices, no
// bands and no plottables.
TEST(ChartLayout, WithoutARecordingOnlyResets) {
    auto pm = PlotManagerLog::CreateObject();
    EXPECT_EQ(LayOutChart(pm.Get(), nullptr, {}, LayoutTarget::Screen, CreateChartClass), S_OK);
    EXPECT_EQ(pm->calls, std::vector<std::string>{"reset"});
}

// The return value is not checked here; settings are default.
TEST(ChartLayout, MissingChannelsAreLeftOut) {
    auto r = FullRecording(false);
    // Tracks are keyed by channel name, so erasing a key takes that channel out of the recording.
    r->tracks.erase("US2");
    r->tracks.erase("TOCO");
    auto pm = PlotManagerLog::CreateObject();
    LayOutChart(pm.Get(), r.Get(), {}, LayoutTarget::Screen, CreateChartClass);
    // Taking out TOCO also leaves out GridUA, while IUP on the same band 3 is still laid out.
    for (const char* gone : {"US2 1-1 line -", "GridUA 3-3 grid -", "TOCO 3-3 line -"})
        EXPECT_EQ(std::find(pm->calls.begin(), pm->calls.end(), gone), pm->calls.end()) << gone;
    EXPECT_NE(std::find(pm->calls.begin(), pm->calls.end(), "IUP 3-3 line -"), pm->calls.end());
}

}  // namespace
}  // namespace vora::visual
