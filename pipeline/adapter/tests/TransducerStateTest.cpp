/*
 * Tests TransducerState's settle rule and its slot names. Changes come out of Flush only when more
 * than kSettleMs have passed since the last Set. They are stamped with that last time, and there
 * is one TransducerChange per changed slot.
 */
#include <gtest/gtest.h>

#include "pipeline/adapter/TransducerState.h"

namespace vora::adapter {
namespace {

TEST(TransducerState, WritesChangesThatHeldLongerThan2000MsAtTheTimeOfTheLastChange) {
    TransducerState s;
    s.Set(tsUs1, true, 1000);
    s.Set(tsToco, true, 1500);
    s.Set(tsToco, true, 2500);  // a repeat restarts the wait
    EXPECT_TRUE(s.Flush(4500).empty()) << "exactly 2000 ms is not enough";
    std::vector<TransducerChange> changes = s.Flush(4501);
    ASSERT_EQ(changes.size(), 2u);
    // Both changes carry 2500, the time of the last Set. Each lists both connected slots in slot
    // order, US1 (5) before TOCO (8).
    EXPECT_EQ(changes[0], (TransducerChange{2500, tsUs1, {{tsUs1, true}, {tsToco, true}}}));
    EXPECT_EQ(changes[1], (TransducerChange{2500, tsToco, {{tsUs1, true}, {tsToco, true}}}));
    EXPECT_TRUE(s.Flush(10000).empty()) << "nothing pending any more";

    s.Set(tsUs1, false, 20000);
    changes = s.Flush(30000);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (TransducerChange{20000, tsUs1, {{tsUs1, false}, {tsToco, true}}}))
        << "the disconnected slot is listed with 0 among the connected ones";
}

TEST(TransducerState, ChangesUndoneWithinTheWindowLeaveNoTrace) {
    TransducerState s;
    s.Set(tsFecg, true, 0);
    // Set back within 1000 ms, FECG matches what was reported, so there is nothing to write.
    s.Set(tsFecg, false, 1000);
    EXPECT_TRUE(s.Flush(5000).empty());
    s.Set(tsIup, false, 6000);  // set again to what was reported
    EXPECT_TRUE(s.Flush(9000).empty());
}

TEST(TransducerState, TheFirstChangeAtTimeZeroWaitsLikeAnyOther) {
    TransducerState s;
    // lastChange_ starts at -kSettleMs, so an empty state has nothing to flush at 0. A change made
    // at time 0 still needs more than 2000 ms.
    EXPECT_TRUE(s.Flush(0).empty());
    s.Set(tsEvm, true, 0);
    EXPECT_TRUE(s.Flush(2000).empty());
    EXPECT_EQ(s.Flush(2001).size(), 1u);
}

TEST(TransducerState, FarTimesDoNotOverflow) {
    TransducerState s;
    // The gap is taken in 64 bits: 2147483647 - (-2147483648) = 4294967295 ms, well over 2000,
    // with no 32-bit overflow.
    s.Set(tsVsm, true, -2147483647 - 1);
    EXPECT_EQ(s.Flush(2147483647).size(), 1u);
    s.Set(tsVsm, false, 2147483647);
    // Here the gap is -4294967295, so a flush at an earlier time never releases the change.
    EXPECT_TRUE(s.Flush(-2147483647 - 1).empty());
}

TEST(TransducerState, SlotNamesAreTheEventLogs) {
    EXPECT_EQ(TransducerName(tsTelemetry), "Telemetry");
    EXPECT_EQ(TransducerName(tsFecg4Lead), "FECG(4-lead)");
    EXPECT_EQ(TransducerName(tsUsT), "US(T)");
    EXPECT_EQ(TransducerName(tsTocoQ20), "TOCO(Q20)");
    EXPECT_EQ(TransducerName(tsVsm), "VSM");
}

}  // namespace
}  // namespace vora::adapter
