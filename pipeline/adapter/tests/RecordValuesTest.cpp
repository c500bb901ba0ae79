/*
 * Tests two conversions of record values: the heart rate from a beat interval, including its
 * answers for out-of-range intervals, and the text form of an Ethernet id.
 */
#include <gtest/gtest.h>

#include "pipeline/adapter/RecordValues.h"

namespace vora::adapter {
namespace {

TEST(RecordValues, HeartRateFromInterval) {
    struct Case {
        SHORT rr;
        SHORT bpm;
    } cases[] = {
        {400, 150},   {401, 150}, {1000, 60}, {-500, -119}, {0, -1},      {2, 30000},
        {-2, -29999}, {1, -1},    {-1, -1},   {32767, 2},   {-20000, -2},
    };
    // 401 gives 60000 / 401 = 149.6, which is expected as 150, so the rate is rounded. The
    // intervals 0, 1 and -1 all give -1.
    for (const Case& c : cases)
        EXPECT_EQ(HeartRateFromInterval(c.rr), c.bpm) << c.rr;
}

TEST(RecordValues, EthernetIdIsTheLow48Bits) {
    // The top two bytes, 0x7766, are dropped. The rest are written high byte first as uppercase
    // hex pairs.
    EXPECT_EQ(FormatEthernetId(0x7766A1B2C3D4E5F6LL), "A1-B2-C3-D4-E5-F6");
    EXPECT_EQ(FormatEthernetId(0), "00-00-00-00-00-00");
    EXPECT_EQ(FormatEthernetId(-1), "FF-FF-FF-FF-FF-FF");
}

}  // namespace
}  // namespace vora::adapter
