/*
 * Tests the slice table that shortens long recording pauses on a chart. BuildTimeSlices takes
 * event times, the first of them then pause start and end pairs, and opens one slice per run
 * between pauses longer than ten minutes. Each such pause becomes a three-minute cut. Each row
 * holds, in order, the scaled time start and end, the visual start and end, and the recorded
 * part's start and end. MapTimeToVisual and MapVisualToTime translate through the table, and
 * CutSide picks which side of a cut a value inside it lands on.
 */
#include "visual/geometry/TimeSlices.h"

#include <gtest/gtest.h>

#include <vector>

#include "visual/geometry/ChartMath.h"
#include "visual/geometry/tests/ClockFixture.h"

namespace vora::visual {
namespace {

using testing::ClockMs;

// The track started at 10:00:20 on the clock.
constexpr int64_t kStart = ClockMs(2024, 3, 5, 10, 0, 20);
// Passed as the data start, this keeps the first slice at 30 s before the first event.
constexpr LONG kNoData = kLongMax;

// Times are given in milliseconds and come out divided by the scale, 1000 ms per unit by default.
TimeSliceTable Build(std::vector<LONG> events, LONG scale = 1000, LONG dataLeft = kNoData) {
    return BuildTimeSlices(events, dataLeft, kStart, scale);
}

TEST(TimeSlices, WithoutLongPausesOneOpenSliceStarts30sBeforeTheData) {
    // A short pause is walked over; the data begin 5 s before the first time-slice event.
    EXPECT_EQ(Build({0, 100000, 200000}, 1000, -5000),
              (TimeSliceTable{{-35, kLongMax, 0, kLongMax, kLongMin, kLongMax}}));
    EXPECT_EQ(Build({0}, 2000), (TimeSliceTable{{-15, kLongMax, 0, kLongMax, kLongMin, kLongMax}}));
    // Visual position 0 is 30000 ms / scale before the first event.
    EXPECT_EQ(MapTimeToVisual(Build({0}, 2000), 0, CutSide::Earlier), 15);
}

TEST(TimeSlices, PauseLongerThanTenMinutesIsCutToThreeMinutes) {
    struct Case {
        const char* what;
        std::vector<LONG> events;
        TimeSliceTable table;
    };
    // 1000000 ms after 10:00:20 is 10:17:00 exactly: the slice ends at the minute after it.
    // The recorded part of each slice runs between the pauses: from the whole-minute start
    // or end of a slice up to the pause there is only paper.
    const Case cases[] = {
        {"exactly ten minutes is not cut",
         {0, 1000000, 1600000},
         {{-30, kLongMax, 0, kLongMax, kLongMin, kLongMax}}},
        {"a millisecond longer is cut; 10:27:00.001 starts at 10:27:00",
         {0, 1000000, 1600001},
         {{-30, 1060, 0, 1090, kLongMin, 1000}, {1600, kLongMax, 1270, kLongMax, 1600, kLongMax}}},
        {"pause ending at 10:27:50 starts the next slice at 10:27:00, showing all its data",
         {0, 1000000, 1650000},
         {{-30, 1060, 0, 1090, kLongMin, 1000}, {1600, kLongMax, 1270, kLongMax, 1650, kLongMax}}},
        {"unpaired pause start closes the last slice (10:33:40 ends at 10:34:00)",
         {0, 1000000, 1650000, 2000000},
         {{-30, 1060, 0, 1090, kLongMin, 1000}, {1600, 2020, 1270, 1690, 1650, 2000}}},
        {"short pause inside the second slice is walked over",
         {0, 1000000, 1650000, 1700000, 1800000},
         {{-30, 1060, 0, 1090, kLongMin, 1000}, {1600, kLongMax, 1270, kLongMax, 1650, kLongMax}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Build(c.events), c.table);
    }
}

TEST(TimeSlices, ScaleDividesTimesAndCutWidth) {
    // Everything divides by 3000 with truncation. 1060000 / 3000 gives 353, and the visual end is
    // 353 + 10 = 363. The three-minute cut shrinks to 60, so the second slice starts at visual
    // 423. 1600000 / 3000 gives 533, and 1650000 / 3000 gives 550.
    EXPECT_EQ(Build({0, 1000000, 1650000}, 3000),
              (TimeSliceTable{{-10, 353, 0, 363, kLongMin, 333},
                              {533, kLongMax, 423, kLongMax, 550, kLongMax}}));
}

TEST(TimeSlices, EmptyTrackOrNoScaleGivesEmptyTableThatMapsToItself) {
    // No events, or a scale of 0, give an empty table; mapping through it returns the value
    // unchanged.
    EXPECT_TRUE(Build({}).empty());
    EXPECT_TRUE(Build({0, 5}, 0).empty());
    EXPECT_EQ(MapTimeToVisual({}, 1234, CutSide::Later), 1234);
    EXPECT_EQ(MapVisualToTime({}, -7, CutSide::Earlier), -7);
}

TEST(TimeSlices, IdentityTableMapsEveryValueToItself) {
    const auto table = IdentityTimeSlices();
    for (LONG v : {kLongMin, -1, 0, 12345, kLongMax}) {
        EXPECT_EQ(MapTimeToVisual(table, v, CutSide::Earlier), v);
        EXPECT_EQ(MapVisualToTime(table, v, CutSide::Later), v);
    }
}

TEST(TimeSlices, MappingEarlierAndLater) {
    const auto open = Build({0, 1000000, 1650000});
    const auto closed = Build({0, 1000000, 1650000, 2000000});
    struct Case {
        const char* what;
        const TimeSliceTable& table;
        LONG value;
        LONG toVisualEarlier, toVisualLater;
        LONG toTimeEarlier, toTimeLater;
    };
    // Before and in the first slice, the visual value is the time plus 30. In the second slice it
    // is the time minus 330. A time in the cut goes to the first slice's visual end (1090) for
    // Earlier and to the second's start (1270) for Later. A visual value in the cut goes to time
    // 1060 or 1600 the same way. Past a closed last slice both directions clamp to its end.
    const Case cases[] = {
        {"before the first slice", open, -100, -70, -70, -130, -130},
        {"first slice start", open, -30, 0, 0, -60, -60},
        {"inside the first slice", open, 500, 530, 530, 470, 470},
        {"first slice end", open, 1060, 1090, 1090, 1030, 1030},
        {"inside the cut", open, 1100, 1090, 1270, 1060, 1600},
        {"second slice start", open, 1600, 1270, 1270, 1930, 1930},
        {"inside the open slice", open, 2000, 1670, 1670, 2330, 2330},
        {"after a closed last slice stays at its end", closed, 5000, 1690, 1690, 2020, 2020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MapTimeToVisual(c.table, c.value, CutSide::Earlier), c.toVisualEarlier);
        EXPECT_EQ(MapTimeToVisual(c.table, c.value, CutSide::Later), c.toVisualLater);
        EXPECT_EQ(MapVisualToTime(c.table, c.value, CutSide::Earlier), c.toTimeEarlier);
        EXPECT_EQ(MapVisualToTime(c.table, c.value, CutSide::Later), c.toTimeLater);
    }
}

TEST(TimeSlices, ExtremeTimesSaturateInsteadOfWrapping) {
    // At scale 1, subtracting 30000 from kLongMin must stay at kLongMin, and the start still maps
    // to visual 0.
    const auto table = BuildTimeSlices(std::vector<LONG>{kLongMin, kLongMax}, kNoData, kStart, 1);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].timeStart, kLongMin);
    EXPECT_EQ(table[0].timeEnd, kLongMax);
    EXPECT_EQ(MapTimeToVisual(table, kLongMin, CutSide::Earlier), 0);
}

}  // namespace
}  // namespace vora::visual
