/*
 * Checks the record table against payload rules listed by hand: every multi-byte fixed size, a
 * sample of one-byte records, the length-prefixed kinds, and the counts over all 256 ids.
 */
#include <gtest/gtest.h>

#include "format/RecordTable.h"

namespace {

using namespace vora::format;

TEST(RecordTable, HoldsTheFiftyTwoIdsWithTheirPayloadRules) {
    // Fixed payload sizes, listed independently of the table.
    const std::pair<uint8_t, uint16_t> fixed[] = {
        {0x01, 1}, {0x03, 6}, {0x05, 6}, {0x07, 6}, {0x08, 606}, {0x09, 600},
        {0x90, 2}, {0x91, 4}, {0x92, 1}, {0x93, 8}, {0x94, 2},   {0x95, 3},
        {0x96, 1}, {0x97, 1}, {0x98, 1}, {0xFE, 5}, {0xFF, 1}};
    for (auto [id, size] : fixed) {
        EXPECT_EQ(RuleOf(id).kind, PayloadKind::Fixed) << int(id);
        EXPECT_EQ(RuleOf(id).size, size) << int(id);
    }
    for (int id : {0x10, 0x15, 0x21, 0x40, 0x45, 0x70, 0x73})
        EXPECT_EQ(RuleOf(id).size, 1) << id;
    for (int id : {0x60, 0x61, 0x62})
        EXPECT_EQ(RuleOf(id).kind, PayloadKind::U8Length);
    for (int id : {0x80, 0x81, 0xF0, 0xFD})
        EXPECT_EQ(RuleOf(id).kind, PayloadKind::U16Length);

    int valid = 0, fixedCount = 0;
    for (int id = 0; id < 256; ++id) {
        valid += IsRecordId(static_cast<uint8_t>(id));
        fixedCount += RuleOf(static_cast<uint8_t>(id)).kind == PayloadKind::Fixed;
    }
    EXPECT_EQ(valid, 52);
    // 52 ids with 45 fixed leaves 7 length-prefixed ones: the three U8Length and four U16Length
    // ids checked above.
    EXPECT_EQ(fixedCount, 45);
    // Ids next to listed ones, such as 0x02 between 0x01 and 0x03 or 0xFC below 0xFD, must stay
    // unused.
    for (int id : {0x00, 0x02, 0x04, 0x0A, 0x22, 0x46, 0x63, 0x74, 0x82, 0x99, 0xFC}) {
        EXPECT_FALSE(IsRecordId(static_cast<uint8_t>(id))) << id;
    }
}

}  // namespace
