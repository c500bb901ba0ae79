/*
 * Tests the event-log entry decoders on payloads built byte by byte with ByteWriter. In the first
 * form, each entry type is checked for which data lengths decode, which are malformed and which
 * are not reported, and for the fields each type fills. In the second form, the tests cover the
 * acknowledgement block that depends on the content version, every possible cut of an entry, and
 * the data the baseline types need. Decoded texts are spans into the buffer passed in, so that
 * buffer must outlive the entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "format/EventLog.h"
#include "format/LittleEndian.h"

namespace {

using namespace vora::format;

// Lays out a first-form entry as u16 serial 17, s32 time 5000, u8 status and u16 type, then the
// type's data, so an entry with no data is 9 bytes.
std::vector<uint8_t> FirstForm(uint16_t type, std::vector<uint8_t> data, uint8_t status = 2) {
    std::vector<uint8_t> p;
    ByteWriter(p).U16(17).S32(5000).U8(status).U16(type).Bytes(data);
    return p;
}

std::string Text(std::span<const uint8_t> s) {
    return std::string(s.begin(), s.end());
}

TEST(EventLogFirstForm, DecodesEachTypeAndRefusesShortData) {
    struct Case {
        uint16_t type;
        std::vector<uint8_t> data;
        EntryResult result;
    };
    // Type 0 data starts with a u16 text length and type 255 with a u8 one, so {3} is one byte
    // short of its prefix; types 10 and 300 are NotReported whatever their data.
    const Case cases[] = {
        {0, {3, 0, 'a', 'b', 'c'}, EntryResult::Ok},
        {0, {4, 0, 'a', 'b', 'c'}, EntryResult::Malformed},  // text runs past the data
        {0, {3}, EntryResult::Malformed},
        {1, {1, 2, 3, 4}, EntryResult::Ok},
        {2, {1, 2, 3}, EntryResult::Malformed},
        {4, {}, EntryResult::Malformed},
        {5, {0x15}, EntryResult::Ok},
        {5, {}, EntryResult::Malformed},
        {6, {1, 0, 0, 0, 7, 8}, EntryResult::Ok},
        {8, {1, 0, 0, 0, 7}, EntryResult::Malformed},
        {255, {2, 'h', 'i', 'x'}, EntryResult::Ok},  // a byte after the text is ignored
        {255, {3, 'h', 'i'}, EntryResult::Malformed},
        {255, {}, EntryResult::Malformed},
        {10, {}, EntryResult::NotReported},
        {300, {1, 2, 3}, EntryResult::NotReported},
    };
    for (const Case& c : cases) {
        EventLogEntry e;
        EXPECT_EQ(DecodeEventLogFirstForm(FirstForm(c.type, c.data), e), c.result)
            << "type " << c.type << " data " << c.data.size();
    }
}

TEST(EventLogFirstForm, ResolvesTheTypeSpecificFields) {
    EventLogEntry e;
    // The bytes 0x10, 0x27 are 10000 little-endian, so type 6 reads its first four data bytes as
    // endTime and the next two as byte1 and byte2.
    ASSERT_EQ(DecodeEventLogFirstForm(FirstForm(6, {0x10, 0x27, 0, 0, 0xF6, 9}, 1), e),
              EntryResult::Ok);
    EXPECT_EQ(e.serial, 17);
    EXPECT_EQ(e.time, 5000);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.endTime, 10000);
    EXPECT_EQ(e.byte1, 0xF6);
    EXPECT_EQ(e.byte2, 9);

    ASSERT_EQ(DecodeEventLogFirstForm(FirstForm(5, {0x15}), e), EntryResult::Ok);
    EXPECT_EQ(e.transducers, tbFecg | tbUs1 | tbToco);

    // Kept in a named vector because e.text refers to these bytes, and a temporary would be freed
    // before the check.
    const std::vector<uint8_t> unspecified = FirstForm(255, {2, 'h', 'i'});
    ASSERT_EQ(DecodeEventLogFirstForm(unspecified, e), EntryResult::Ok);  // e points into it
    EXPECT_EQ(Text(e.text), "hi");
    // Type 255 sets endTime to -1, overwriting the 10000 that the type-6 decode left in e.
    EXPECT_EQ(e.endTime, -1);

    ASSERT_EQ(DecodeEventLogFirstForm(FirstForm(0, {0, 0}), e), EntryResult::Ok);
    EXPECT_TRUE(e.text.empty());
}

TEST(EventLogFirstForm, EntryShorterThanItsFixedFieldsIsMalformed) {
    std::vector<uint8_t> p = FirstForm(1, {});
    EventLogEntry e;
    for (size_t n = 0; n < kFirstFormFixedSize; ++n) {
        EXPECT_EQ(DecodeEventLogFirstForm(std::span(p).first(n), e), EntryResult::Malformed) << n;
    }
}

// Builds a second-form entry: u16 type, u16 4, two s32 times, u16 flags, u16-counted text and
// data, then an optional acknowledgement of u8 mode, s32 time and u16-counted id and note.
std::vector<uint8_t> SecondForm(uint16_t type, uint16_t flags, std::string_view text,
                                std::vector<uint8_t> data, bool ack) {
    std::vector<uint8_t> p;
    ByteWriter w(p);
    w.U16(type).U16(4).S32(1000).S32(2000).U16(flags);
    w.U16(static_cast<uint16_t>(text.size())).Bytes(text);
    w.U16(static_cast<uint16_t>(data.size())).Bytes(data);
    if (ack)
        w.U8(3).S32(2500).U16(2).Bytes("id").U16(4).Bytes("note");
    return p;
}

TEST(EventLogSecondForm, AcknowledgementBlockFollowsFromContentVersion10) {
    EventLogEntry e;
    const std::vector<uint8_t> withAck = SecondForm(1, 1, "txt", {}, true);
    ASSERT_EQ(DecodeEventLogSecondForm(withAck, 10, e), EntryResult::Ok);
    EXPECT_EQ(e.ackMode, 3);
    EXPECT_EQ(e.ackTime, 2500);
    EXPECT_EQ(Text(e.ackId), "id");
    EXPECT_EQ(Text(e.ackNote), "note");
    EXPECT_EQ(Text(e.text), "txt");
    EXPECT_EQ(e.status, kStatusFinal);

    // Content version 9: the entry ends after its data; what follows is ignored.
    ASSERT_EQ(DecodeEventLogSecondForm(withAck, 9, e), EntryResult::Ok);
    // e still holds the version-10 acknowledgement, so these checks show the decoder clears the
    // ack fields when it reads none.
    EXPECT_EQ(e.ackMode, 0);
    EXPECT_TRUE(e.ackId.empty());

    const std::vector<uint8_t> noAck = SecondForm(1, 0, "txt", {}, false);
    // From content version 10 the acknowledgement is required, so an entry that ends after its
    // data is malformed.
    EXPECT_EQ(DecodeEventLogSecondForm(noAck, 10, e), EntryResult::Malformed);
    ASSERT_EQ(DecodeEventLogSecondForm(noAck, 9, e), EntryResult::Ok);
    EXPECT_EQ(e.status, kStatusPreliminary);
}

TEST(EventLogSecondForm, EveryCutInsideTheFieldsIsMalformed) {
    const std::vector<uint8_t> full = SecondForm(7, 0x0009, "abc", {5, 6}, true);
    EventLogEntry e;
    ASSERT_EQ(DecodeEventLogSecondForm(full, 12, e), EntryResult::Ok);
    EXPECT_EQ(e.byte1, 5);
    EXPECT_EQ(e.byte2, 6);
    EXPECT_TRUE(e.Bold());
    // The acknowledgement ends the entry exactly, so every shorter prefix, down to zero bytes,
    // cuts a required field.
    for (size_t n = 0; n < full.size(); ++n) {
        EXPECT_EQ(DecodeEventLogSecondForm(std::span(full).first(n), 12, e), EntryResult::Malformed)
            << n;
    }
}

TEST(EventLogSecondForm, BaselineTypesNeedTwoDataBytes) {
    EventLogEntry e;
    EXPECT_EQ(DecodeEventLogSecondForm(SecondForm(6, 0, "", {1}, false), 9, e),
              EntryResult::Malformed);
    EXPECT_EQ(DecodeEventLogSecondForm(SecondForm(7, 0, "", {}, false), 9, e),
              EntryResult::Malformed);
    EXPECT_EQ(DecodeEventLogSecondForm(SecondForm(8, 0, "", {}, false), 9, e), EntryResult::Ok);
    EXPECT_EQ(DecodeEventLogSecondForm(SecondForm(20, 9, "", {}, false), 9, e), EntryResult::Ok);
}

}  // namespace
