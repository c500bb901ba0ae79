#include "visual/print/ChartPages.h"

#include <gtest/gtest.h>

#include "visual/geometry/PaperUnits.h"
#include "visual/print/PrintPageGeometry.h"

namespace vora::visual {
namespace {

TEST(ChartPages, MillisecondsPerDotAreWholeAndAtLeastOne) {
    struct Case {
        LONG dpi, speed, ms;
    };
    const Case cases[] = {
        {600, 1, 254},
        {600, 2, 127},
        {600, 3, 84},
        {300, 1, 508},
        {300, 2, 254},
        {300, 3, 169},
        {600, 254, 1},
        {600, 255, 1},
        {600, 300, 1},  // 0 before: a division by zero
        {600, 0, 254},
        {600, -3, 254},  // no speed prints at 1 cm/min
        {2147483647, 2147483647, 1},
        {0, 1, 152400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MsPerPrinterDot(c.dpi, CmPerMinute{c.speed}).value, c.ms)
            << c.dpi << " dpi, " << c.speed;
}

TEST(ChartPages, PageGeometryInDots) {
    const ChartPageGeometry chart = ChartPageRects(600, 600);
    EXPECT_EQ(chart.chart, (RECT{283, 236, 6425, 4488}));
    EXPECT_EQ(chart.headerStrip, (RECT{0, 236, 165, 4488}));
    EXPECT_EQ(ChartPageRects(300, 300).chart, (RECT{141, 118, 3212, 2244}));
    const EventLogPageGeometry log = EventLogPageRects(600, 600);
    EXPECT_EQ(log.eventLog, (RECT{236, 944, 4488, 6377}));
    EXPECT_EQ(log.footerRight, (POINT{4488, 6425}));
}

// Page k shows [offset + chart.left, offset + chart.right) of the visual axis. Over all
// pages that must be the chart's extent [left, right] from its first position, each
// position once, and the last page must start at or before the extent's last position.
void ExpectCoverage(LONG left, LONG right, const RECT& chart) {
    const LONG pages = ChartPageCount(left, right, chart);
    ASSERT_GE(pages, 1);
    int64_t next = left;
    for (LONG k = 0; k < pages; ++k) {
        const int64_t offset = ChartPageOffset(left, k, chart);
        EXPECT_EQ(offset + chart.left, next) << "page " << k;
        next = offset + chart.right;
    }
    EXPECT_GT(next, right);
    EXPECT_LE(next - RectWidth(chart), right) << "the last page holds no data";
}

TEST(ChartPages, PagesShowTheWholeChartOnceAtEverySpeedAndResolution) {
    const LONG durationsMs[] = {1000, 60000, 520000, 1560000, 3600000, 86400000, 259200000};
    for (LONG dpi : {300, 600}) {
        const RECT chart = ChartPageRects(dpi, dpi).chart;
        for (LONG speed : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, " << speed << " cm/min");
            const LONG ms = MsPerPrinterDot(dpi, CmPerMinute{speed}).value;
            // The chart starts 30 s before its data, on the visual axis at the print scale.
            const LONG left = -30000 / ms;
            for (LONG d : durationsMs)
                ExpectCoverage(left, d / ms, chart);
            // Whole pages: three pages of positions need three pages; a last position one
            // page width past the first starts a fourth page.
            const LONG w = RectWidth(chart);
            EXPECT_EQ(ChartPageCount(left, left + 3 * w - 1, chart), 3);
            EXPECT_EQ(ChartPageCount(left, left + 3 * w, chart), 4);
            ExpectCoverage(left, left + 3 * w - 1, chart);
            ExpectCoverage(left, left + 3 * w, chart);
        }
    }
}

TEST(ChartPages, EmptyExtentOrRectangleHasNoPagesAndFarPositionsDoNotWrap) {
    const RECT chart = ChartPageRects(600, 600).chart;
    EXPECT_EQ(ChartPageCount(100, 100, chart), 1);  // one sample
    EXPECT_EQ(ChartPageCount(100, 99, chart), 0);
    EXPECT_EQ(ChartPageCount(100, 50, chart), 0);
    EXPECT_EQ(ChartPageCount(0, 1000, RECT{10, 0, 10, 100}), 0);
    // The widest extent the axis can hold: pages counted in 64 bits.
    const LONG w = RectWidth(chart);
    EXPECT_EQ(ChartPageCount(INT32_MIN, INT32_MAX, chart), (int64_t{UINT32_MAX} + w) / w);
    EXPECT_EQ(ChartPageOffset(INT32_MAX, 5, chart), INT32_MAX);
}

}  // namespace
}  // namespace vora::visual
