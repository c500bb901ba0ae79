/*
 * Tests the clock-time labels along a chart's time axis. TimeLabelsOf chooses a spacing from the
 * time scale, places time labels on whole multiples of it on the local clock, and places date
 * labels between them. Columns are clock offsets from the start divided by the scale, less the
 * scroll offset. ClockText writes hours and minutes, and TimeLineExtentLeft gives the axis's left
 * reach.
 */
#include "visual/geometry/TimeLabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "visual/geometry/tests/ClockFixture.h"

namespace vora::visual {
namespace {

using testing::ClockMs;

// Renders each label as "column@HH:MM" so whole label lists compare as strings.
std::vector<std::string> Texts(const std::vector<TimeLabel>& labels) {
    std::vector<std::string> texts;
    for (const TimeLabel& l : labels)
        texts.push_back(std::to_string(l.x) + "@" + ClockText(l.clockMs));
    return texts;
}

TEST(TimeLabels, SpacingAndDatesByTimeScale) {
    const int64_t start = ClockMs(2024, 3, 5, 10, 0, 0);
    struct Case {
        LONG timeScale;
        int64_t spacing;
        std::vector<std::string> times;
        std::vector<std::string> dates;
    };
    // The spacing is 10 minutes at 2000 and 4000 ms per pixel, 20 at 10000 and 30 at 25000. At
    // 2000, ten minutes is 300 px, and the last label (1200) lies past the 1000-pixel right edge.
    // Date labels appear only at 2000: at 10:05, then 20 minutes later at 10:25.
    const Case cases[] = {
        {2000,
         600000,
         {"0@10:00", "300@10:10", "600@10:20", "900@10:30", "1200@10:40"},
         {"150@10:05", "750@10:25"}},
        {4000,
         600000,
         {"0@10:00", "150@10:10", "300@10:20", "450@10:30", "600@10:40", "750@10:50", "900@11:00",
          "1050@11:10"},
         {}},
        {10000,
         1200000,
         {"0@10:00", "120@10:20", "240@10:40", "360@11:00", "480@11:20", "600@11:40", "720@12:00",
          "840@12:20", "960@12:40", "1080@13:00"},
         {}},
        {25000,
         1800000,
         {"0@10:00", "72@10:30", "144@11:00", "216@11:30", "288@12:00", "360@12:30", "432@13:00",
          "504@13:30", "576@14:00", "648@14:30", "720@15:00", "792@15:30", "864@16:00", "936@16:30",
          "1008@17:00"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // Arguments are left and right columns, scroll offset, ms per pixel, and start.
        const TimeLabels labels = TimeLabelsOf(0, 1000, 0, c.timeScale, start);
        EXPECT_EQ(labels.spacingMs, c.spacing);
        EXPECT_EQ(Texts(labels.times), c.times);
        EXPECT_EQ(Texts(labels.dates), c.dates);
    }
}

TEST(TimeLabels, LabelsSitOnTheLocalClockWhateverTheStart) {
    // Started at 10:00:20, scrolled by 100 columns: 10:10 lies at 580000 / 2000 - 100.
    const TimeLabels labels = TimeLabelsOf(0, 300, 100, 2000, ClockMs(2024, 3, 5, 10, 0, 20));
    EXPECT_EQ(Texts(labels.times),
              (std::vector<std::string>{"-110@10:00", "190@10:10", "490@10:20"}));
    ASSERT_EQ(labels.dates.size(), 1u);
    EXPECT_EQ(ClockText(labels.dates[0].clockMs), "10:05");
    EXPECT_EQ(labels.dates[0].clockMs, ClockMs(2024, 3, 5, 10, 5, 0));
}

TEST(TimeLabels, MidnightWrapsTheHour) {
    EXPECT_EQ(ClockText(ClockMs(2024, 3, 5, 23, 59, 59)), "23:59");
    EXPECT_EQ(ClockText(ClockMs(2024, 3, 6, 0, 0, 0)), "00:00");
}

TEST(TimeLabels, NoTimeScaleNoLabels) {
    // A time scale of 0 yields no time labels rather than dividing by it.
    EXPECT_TRUE(TimeLabelsOf(0, 100, 0, 0, ClockMs(2024, 3, 5, 10, 0, 0)).times.empty());
}

TEST(TimeLabels, ExtentStartsThirtyPixelsBeforeTheLastWholeTenMinutes) {
    const int64_t start = ClockMs(2024, 3, 5, 10, 7, 30);
    // From 10:07:30, the last whole ten minutes (10:00) is 450000 ms back: -450 at 1000 ms per
    // pixel and -225 at 2000, then 30 px more.
    EXPECT_EQ(TimeLineExtentLeft(start, 1000), -450 - 30);
    EXPECT_EQ(TimeLineExtentLeft(start, 2000), -225 - 30);
    EXPECT_EQ(TimeLineExtentLeft(ClockMs(2024, 3, 5, 10, 0, 0), 2000), -30);
}

}  // namespace
}  // namespace vora::visual
