#include "visual/plot/PlotManager.h"

#include <gtest/gtest.h>

#include "platform/gdi/RecordingDc.h"
#include "visual/chart/tests/ChartTrack.h"
#include "visual/views/tests/FakePlottable.h"

namespace vora::visual {
namespace {

using testing::FakePlottable;
using testing::Log;
using vora::gdi::RecordingDc;

// Slices of a recording that started at 10:00:20.
ComPtr<ITrackByte> SliceTrack(std::initializer_list<LONG> times) {
    auto track = testing::ByteTrack(testing::ClockDate(10, 0, 20), {});
    for (LONG t : times)
        track->AddEvent(t, 1);
    return ComPtr<ITrackByte>(track.Get());
}

// Bands: 10 fixed pixels, then two equal shares; markers over bands 1 and 2. The recording
// pauses from 1000000 to 1650000 ms, which is cut at 1000 ms per pixel: scaled times
// -30..1060 lie at 0..1090, then 1600.. at 1270..
class PlotManagerTest : public ::testing::Test {
  protected:
    PlotManagerTest() {
        pm_->put_TimeSliceTrack(SliceTrack({0, 1000000, 1650000}).Get());
        pm_->AddBand(10, 0);
        pm_->AddBand(0, 1);
        pm_->AddBand(0, 1);
        pm_->SetSeparator(1, 2);
        si_.rcBounds = {0, 0, 400, 110};
        si_.timeScale = 1000;
        di_.hdc = &dc_;
    }

    ComPtr<FakePlottable> Add(const char* id, LONG first, LONG last, const Variant& mode = {}) {
        auto p = FakePlottable::CreateObject(id, &log_);
        EXPECT_EQ(pm_->AddPlottable(Bstr(id), first, last, p->Identity(), mode), S_OK);
        return p;
    }

    ComPtr<PlotManager> pm_ = PlotManager::CreateObject();
    RecordingDc dc_;
    SizeInfo si_;
    DrawInfo di_;
    Log log_;
};

std::string Call(const char* name, int pass, const char* rc, LONG x, const char* mode,
                 const char* clip) {
    return std::string(name) + " pass " + std::to_string(pass) + " rc " + rc + " x " +
           std::to_string(x) + " mode '" + mode + "' clip " + clip;
}

TEST_F(PlotManagerTest, FivePassesPerRangeOnBothSidesOfACut) {
    auto a = Add("A", 0, 0);
    a->SetExtent(0, 2000000);
    auto b = Add("B", 1, 2, Variant("no-text"));
    b->SetClipCut(RECT{0, 0, 50, 110});
    si_.xOffset = 1000;
    ASSERT_EQ(pm_->Plot(si_, di_), S_OK);

    Log expected;
    // Before the cut: scaled times 970..1060 in columns 0..90; after it 1600..1730 in
    // 270..400. The element's x offset keeps scaled time s at column s - offset.
    struct Range {
        const char* a;
        const char* b;
        LONG x;
        const char* clip;
        const char* cut;  // the clip after B cut its labels out in the clip pass
    };
    const Range ranges[] = {
        {"(0,0,90,10)", "(0,10,90,110)", 970, "(0,0,90,110)", "(50,0,90,110)"},
        {"(270,0,400,10)", "(270,10,400,110)", 1330, "(270,0,400,110)", "(270,0,400,110)"},
    };
    for (const Range& r : ranges) {
        for (int pass = 0; pass < 5; ++pass) {
            const char* clip = pass == 3 ? r.cut : r.clip;  // selected again before pass 4
            expected.push_back(Call("A", pass, r.a, r.x, "", clip));
            expected.push_back(Call("B", pass, r.b, r.x, "no-text", clip));
        }
    }
    EXPECT_EQ(log_, expected);
    // The cut markers, with the stock black pen, between the two ranges: from the top of
    // band 1 to the bottom of band 2.
    EXPECT_EQ(dc_.DrawingCalls(), (std::vector<std::string>{"MoveTo(90,10)", "LineTo(90,110)",
                                                            "MoveTo(270,10)", "LineTo(270,110)"}));
    EXPECT_TRUE(dc_.SelectionsRestored());
    EXPECT_EQ(dc_.GetClipBox(), (RECT{0, 0, 1000, 1000}));
}

TEST_F(PlotManagerTest, NothingIsDrawnLeftOfTheDataStartMarker) {
    auto a = Add("A", 0, 0);
    a->SetExtent(0, 2000000);
    ASSERT_EQ(pm_->Plot(si_, di_), S_OK);
    // The data begin at scaled time 0, column 30: the marker stands one column before it.
    EXPECT_EQ(dc_.DrawingCalls(), (std::vector<std::string>{"MoveTo(29,10)", "LineTo(29,110)"}));
    ASSERT_EQ(log_.size(), 5u);
    EXPECT_EQ(log_[0], Call("A", 0, "(0,0,400,10)", -30, "", "(30,0,400,110)"));
}

TEST_F(PlotManagerTest, HiddenEntriesAndBandsAreLeftOutOrTrimmed) {
    auto a = Add("A", 1, 2);
    a->SetExtent(0, 2000000);
    Add("Hidden", 1, 1);
    Add("OnlyBand2", 2, 2);
    ASSERT_EQ(pm_->ShowPlottable(Bstr("Hidden"), VARIANT_FALSE), S_OK);
    // Only VARIANT_TRUE shows a band: 1 hides it.
    ASSERT_EQ(pm_->ShowBand(2, 1), S_OK);
    VARIANT_BOOL visible = VARIANT_TRUE;
    ASSERT_EQ(pm_->BandVisible(2, &visible), S_OK);
    EXPECT_EQ(visible, VARIANT_FALSE);
    ASSERT_EQ(pm_->Plot(si_, di_), S_OK);
    ASSERT_EQ(log_.size(), 5u);
    // Band 1 takes the whole share; A keeps only its visible band.
    EXPECT_EQ(log_[4], Call("A", 4, "(0,10,400,110)", -30, "", "(30,0,400,110)"));
    // Markers span the visible bands of their range.
    EXPECT_EQ(dc_.DrawingCalls(), (std::vector<std::string>{"MoveTo(29,10)", "LineTo(29,110)"}));
}

TEST_F(PlotManagerTest, HitTestWalksFromTheLastEntryRoutedByBand) {
    Add("A", 0, 0)->SetQueryResult(S_OK);
    Add("B", 1, 2);
    Add("C", 1, 1)->SetQueryResult(S_OK);
    Add("D", 2, 2)->SetQueryResult(S_OK);
    Add("E", 1, 1);
    pm_->ShowPlottable(Bstr("C"), VARIANT_FALSE);
    si_.xOffset = 1000;
    Variant v;
    // Column 100 shows visual position 1100, inside the cut: the time before it.
    EXPECT_EQ(pm_->Query(si_, di_, 100, 70, &v), S_OK);
    EXPECT_EQ(v.bstrVal().Str(), "D");
    EXPECT_EQ(log_, (Log{"D query x 1060 y 70 rows 60..110"}));
    log_.clear();
    // A hidden element does not answer; the last one asked gives the result.
    EXPECT_EQ(pm_->Query(si_, di_, 0, 20, &v), S_FALSE);
    EXPECT_EQ(log_, (Log{"E query x 970 y 20 rows 10..60", "B query x 970 y 20 rows 10..110"}));
    log_.clear();
    EXPECT_EQ(pm_->Query(si_, di_, 0, 5, &v), S_OK);
    EXPECT_EQ(v.bstrVal().Str(), "A");
    EXPECT_EQ(pm_->Query(si_, di_, 0, 110, &v), S_FALSE);  // below every band
    pm_->Reset();
    EXPECT_EQ(pm_->Query(si_, di_, 0, 5, &v), S_FALSE);
}

TEST_F(PlotManagerTest, WithoutSliceTrackOrEventsNothingIsDrawn) {
    auto a = Add("A", 0, 0);
    a->SetExtent(0, 1000);
    pm_->put_TimeSliceTrack(SliceTrack({}).Get());
    EXPECT_EQ(pm_->Plot(si_, di_), S_OK);
    pm_->put_TimeSliceTrack(nullptr);
    EXPECT_EQ(pm_->Plot(si_, di_), S_OK);
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(dc_.DrawingCalls().empty());
}

TEST_F(PlotManagerTest, MappingAndExtentThroughTheTable) {
    Add("A", 0, 0)->SetExtent(0, 1100000);
    auto hidden = Add("H", 0, 0);
    hidden->SetExtent(-5000, 2000000);
    pm_->ShowPlottable(Bstr("H"), VARIANT_FALSE);
    LONG left = 0, right = 0;
    // Hidden entries count in the extent, so the overview's extent equals the main plot's.
    ASSERT_EQ(pm_->GetExtent(1000, &left, &right), S_OK);
    EXPECT_EQ(left, -5);
    EXPECT_EQ(right, 2000);
    // The table's lead-in starts 30 s before the hidden entry's -5 s.
    ASSERT_EQ(pm_->GetVisualExtent(1000, &left, &right), S_OK);
    EXPECT_EQ(left, 30);
    EXPECT_EQ(right, 1275 + 2000 - 1600);
    LONG vis = 0, time = 0;
    ASSERT_EQ(pm_->TimeToVisual(1000, 1100000, &vis), S_OK);
    EXPECT_EQ(vis, 1095);  // inside the cut: the end of the slice before (-35..1060)
    ASSERT_EQ(pm_->VisualToTime(1000, 1300, &time), S_OK);
    EXPECT_EQ(time, 1625000);
    EXPECT_EQ(pm_->TimeToVisual(0, 1, &vis), E_INVALIDARG);
    EXPECT_EQ(pm_->VisualToTime(-1, 1, &time), E_INVALIDARG);
    EXPECT_EQ(pm_->GetVisualExtent(0, &left, &right), E_INVALIDARG);
}

TEST_F(PlotManagerTest, ChangingTheSliceTrackRebuildsTheTable) {
    Add("A", 0, 0)->SetExtent(0, 10);
    LONG vis = 0;
    pm_->TimeToVisual(1000, 1700000, &vis);
    EXPECT_EQ(vis, 1370);
    pm_->put_TimeSliceTrack(SliceTrack({0}).Get());
    pm_->TimeToVisual(1000, 1700000, &vis);
    EXPECT_EQ(vis, 1730);
}

TEST_F(PlotManagerTest, EntriesByIdAndTheirChecks) {
    auto first = Add("X", 0, 0, Variant("no-text"));
    auto second = Add("X", 1, 1);
    first->SetExtent(0, 2000000);
    // Only the first of two entries with one id is edited; an edit without a mode clears it.
    ASSERT_EQ(pm_->EditPlottable(Bstr("X"), 1, 2, Variant()), S_OK);
    ASSERT_EQ(pm_->ShowPlottable(Bstr("X"), VARIANT_TRUE), S_OK);
    pm_->Plot(si_, di_);
    EXPECT_EQ(log_[0], Call("X", 0, "(0,10,400,110)", -30, "", "(30,0,400,110)"));
    EXPECT_EQ(log_[1], Call("X", 0, "(0,10,400,60)", -30, "", "(30,0,400,110)"));

    EXPECT_EQ(pm_->EditPlottable(Bstr("x"), 0, 0, Variant()), E_INVALIDARG);  // exact ids
    EXPECT_EQ(pm_->ShowPlottable(Bstr("Y"), VARIANT_TRUE), E_INVALIDARG);
    EXPECT_EQ(pm_->EditPlottable(Bstr("X"), 0, 3, Variant()), E_INVALIDARG);
    auto p = FakePlottable::CreateObject("P", &log_);
    EXPECT_EQ(pm_->AddPlottable(Bstr("P"), -1, 0, p->Identity(), Variant()), E_INVALIDARG);
    EXPECT_EQ(pm_->AddPlottable(Bstr("P"), 0, 3, p->Identity(), Variant()), E_INVALIDARG);
    EXPECT_EQ(pm_->AddPlottable(Bstr(), 0, 0, p->Identity(), Variant()), E_INVALIDARG);
    EXPECT_EQ(pm_->AddPlottable(Bstr("P"), 0, 0, nullptr, Variant()), E_INVALIDARG);
    auto notPlottable = vora::store::EventByte::CreateObject();
    EXPECT_EQ(pm_->AddPlottable(Bstr("P"), 0, 0, notPlottable->Identity(), Variant()),
              E_INVALIDARG);
    EXPECT_EQ(pm_->AddPlottable(Bstr("P"), 0, 0, p->Identity(), Variant(LONG{7})), S_OK);
    EXPECT_EQ(pm_->ShowBand(3, VARIANT_TRUE), E_INVALIDARG);
    VARIANT_BOOL visible = VARIANT_FALSE;
    EXPECT_EQ(pm_->BandVisible(-1, &visible), E_INVALIDARG);
    EXPECT_EQ(pm_->BandVisible(0, nullptr), E_POINTER);
}

TEST_F(PlotManagerTest, ResetKeepsTheSliceTrackOnly) {
    Add("A", 0, 0);
    ASSERT_EQ(pm_->Reset(), S_OK);
    ComPtr<ITrackByte> track;
    ASSERT_EQ(pm_->get_TimeSliceTrack(&track), S_OK);
    EXPECT_TRUE(track);
    EXPECT_EQ(pm_->ShowBand(0, VARIANT_TRUE), E_INVALIDARG);
    LONG units = 0;
    EXPECT_EQ(pm_->pixelHeight(100, &units), S_OK);
    EXPECT_EQ(units, 0);
    EXPECT_EQ(pm_->pixelHeight(100, nullptr), E_POINTER);
}

TEST_F(PlotManagerTest, LayoutUnitsOfTheBands) {
    LONG units = 0;
    ASSERT_EQ(pm_->pixelHeight(110, &units), S_OK);
    EXPECT_EQ(units, 0);  // 2 micrometres over 100 pixels
    pm_->Reset();
    pm_->AddBand(16, 0);
    pm_->AddBand(0, 70000);
    ASSERT_EQ(pm_->pixelHeight(366, &units), S_OK);
    EXPECT_EQ(units, 200);
    ASSERT_EQ(pm_->pixelHeight(16, &units), S_OK);
    EXPECT_EQ(units, -1);
}

}  // namespace
}  // namespace vora::visual
