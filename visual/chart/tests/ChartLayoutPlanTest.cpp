/*
 * Tests MakeChartPlan for screen and printout: the plottables with their bands, the band count and
 * hidden bands, the heart-rate grid at 50-210, and pens and scales at 30-240. Plottables flattens
 * each plottable into one string, so whole plans compare as string lists.
 */
#include "visual/chart/ChartLayoutPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vora::visual {
namespace {

std::vector<std::string> Plottables(const ChartPlan& plan) {
    std::vector<std::string> rows;
    for (const PlottablePlan& p : plan.plottables) {
        // A plottable without a mode shows "-", as in "TL1 0-0 TimeLine -".
        rows.push_back(p.id + " " + std::to_string(p.startBand) + "-" + std::to_string(p.endBand) +
                       " " + p.object + " " + p.mode.value_or("-"));
    }
    return rows;
}

TEST(ChartLayoutPlan, AllTwentyPlottablesOnScreenAndNineteenOnPaper) {
    // The expected order puts the time lines and grids before the traces; the screen Events
    // plottable spans bands 1 to 5 in no-text mode.
    const std::vector<std::string> screen = {"TL2 8-8 TimeLine -",
                                             "TL1 0-0 TimeLine -",
                                             "GridFECGAvg 6-6 GridFECGAvg -",
                                             "GridBP 5-5 GridBP -",
                                             "GridTQRS 4-4 GridTQRS -",
                                             "GridUA 3-3 GridUA -",
                                             "GridHR2 2-2 GridHR2 -",
                                             "GridHR 1-1 GridHR -",
                                             "FECG 1-1 FECG -",
                                             "US1 1-1 US1 -",
                                             "US2 1-1 US2 -",
                                             "MHR 1-1 MHR -",
                                             "TOCO 3-3 TOCO -",
                                             "IUP 3-3 IUP -",
                                             "EVM 3-3 EVM -",
                                             "TQRS 4-5 TQRSTrace -",
                                             "BP 5-5 TQRSTrace BP",
                                             "ECGAvg 6-6 TQRSTrace ECGAvg",
                                             "Events 1-5 EventTrace no-text",
                                             "STEvents 1-1 STEventTrace -"};
    // Both heart-rate scales must give the same screen list; SCOPED_TRACE names the scale in any
    // failure.
    for (EHRScale hr : {hrs30to240, hrs50to210}) {
        SCOPED_TRACE(hr);
        const ChartPlan plan =
            MakeChartPlan({hr, CmPerMinute{1}, 600}, LayoutTarget::Screen, false);
        EXPECT_EQ(Plottables(plan), screen);
        EXPECT_EQ(plan.bands.size(), 10u);
        // Of the ten screen bands, only band 2 is hidden.
        EXPECT_EQ(plan.hiddenBands, std::vector<LONG>{2});
        // Index 11 is "MHR 1-1 MHR -" in the list above, so with maternal display values
        // MHRDisplay takes MHR's place.
        EXPECT_EQ(
            Plottables(MakeChartPlan({hr, CmPerMinute{1}, 600}, LayoutTarget::Screen, true))[11],
            "MHRDisplay 1-1 MHRDisplay -");
    }
    // Paper drops TL2, the first entry, which leaves nineteen. Size - 2 is Events, since STEvents
    // stays last, and it moves to band 7 without a mode.
    std::vector<std::string> paper(screen.begin() + 1, screen.end());
    paper[paper.size() - 2] = "Events 7-7 EventTrace -";
    const ChartPlan printout =
        MakeChartPlan({hrs50to210, CmPerMinute{1}, 600}, LayoutTarget::Printout, false);
    EXPECT_EQ(Plottables(printout), paper);
    EXPECT_EQ(printout.bands.size(), 8u);
    // The eighth paper band is 0 pixels with a relative size of 20000, and the separator ends at
    // band 6.
    EXPECT_EQ(printout.bands[7], (BandPlan{0, 20000}));
    EXPECT_EQ(printout.separatorEnd, 6);
}

TEST(ChartLayoutPlan, HeartRateGridAt50To210And2CmPerMinute) {
    const ChartPlan plan =
        MakeChartPlan({hrs50to210, CmPerMinute{2}, 600}, LayoutTarget::Screen, false);
    // At 2 cm per minute, band 1 gets a relative size of 80000.
    const GridSettings& g = plan.Object("GridHR")->grid;
    EXPECT_EQ(plan.bands[1], (BandPlan{0, 80000}));
    EXPECT_EQ(g.maxValue, 210);
    EXPECT_EQ(g.minValue, 50);
    EXPECT_EQ(g.yOffset, 10);  // lines every 20 bpm from 60
    EXPECT_EQ(g.ySpacing, 20);
    EXPECT_EQ(g.yHalfSpacing, 0);
    EXPECT_EQ(g.labelYOffset, 10);  // labels 60 to 200 (LabelMaxValue unset: 210)
    EXPECT_EQ(g.labelYSpacing, 20);
    EXPECT_EQ(g.labelMaxValue, 0);
    EXPECT_EQ(g.labelXSpacing, 600000);  // one label column every ten minutes
    EXPECT_EQ(g.stripes.size(), 5u);
    EXPECT_EQ(g.stripes[4].maxVal, 210);
    EXPECT_EQ(plan.Object("GridHR2")->grid.stripes.size(), 5u);
    // Traces scale themselves at 50-210.
    EXPECT_FALSE(plan.Object("FECG")->trace.fixedScale);
}

TEST(ChartLayoutPlan, HeartRateTracesClampedAt30To240AndPaperPens) {
    const ChartPlan plan =
        MakeChartPlan({hrs30to240, CmPerMinute{3}, 600}, LayoutTarget::Printout, false);
    // One expected pen per trace, checked for the printout at 3 cm per minute.
    struct Pen {
        const char* trace;
        LONG width;
        OLE_COLOR color;
    };
    // Colour 0 is black, since RGB(0, 0, 0) is 0.
    const Pen pens[] = {{"FECG", 3, 0},
                        {"US1", 3, RGB(48, 48, 208)},
                        {"US2", 1, 0},
                        {"MHR", 1, 0},
                        {"MHRDisplay", 2, 0},
                        {"TOCO", 3, 0},
                        {"IUP", 3, RGB(48, 48, 208)},
                        {"EVM", 7, RGB(127, 0, 127)}};
    for (const Pen& p : pens) {
        const TracePlan& t = plan.Object(p.trace)->trace;
        EXPECT_EQ(t.penWidth, p.width) << p.trace;
        EXPECT_EQ(t.color, p.color) << p.trace;
    }
    const TracePlan& fecg = plan.Object("FECG")->trace;
    // At 30-240 the heart-rate traces use a fixed 30 to 240 range, unlike the self-scaling traces
    // at 50-210.
    EXPECT_TRUE(fecg.fixedScale);
    EXPECT_EQ(fecg.minValue, 30);
    EXPECT_EQ(fecg.maxValue, 240);
    EXPECT_TRUE(plan.Object("MHRDisplay")->trace.symbol);
    // At 3 cm per minute, label columns are 300000 apart, against 600000 at 2 cm per minute in the
    // test above.
    EXPECT_EQ(plan.Object("GridHR")->grid.labelXSpacing, 300000);
    EXPECT_EQ(plan.Object("GridUA")->grid.labelXOffset, -150000);
    EXPECT_EQ(plan.Object("GridUA")->grid.ySpacing, 25);
    EXPECT_EQ(plan.Object("GridHR")->look.color, RGB(128, 128, 128));
    EXPECT_EQ(plan.Object("GridHR")->grid.stripes[0].color, RGB(255, 255, 255));
    EXPECT_EQ(plan.Object("GridTQRS")->look.labelFormat, "%0.2f");

    // The screen at 1 cm per minute uses other trace colours and stripe colours, and a UA label
    // offset of -300000 instead of the paper's -150000.
    const ChartPlan screen =
        MakeChartPlan({hrs30to240, CmPerMinute{1}, 600}, LayoutTarget::Screen, false);
    EXPECT_EQ(screen.Object("US2")->trace.color, RGB(127, 0, 127));
    EXPECT_EQ(screen.Object("MHRDisplay")->trace.penWidth, 2);
    EXPECT_EQ(screen.Object("MHR")->trace.color, RGB(0, 96, 0));
    EXPECT_EQ(screen.Object("GridHR")->grid.stripes[0].color, RGB(255, 224, 224));
    EXPECT_EQ(screen.Object("GridUA")->grid.labelXOffset, -300000);
}

}  // namespace
}  // namespace vora::visual
