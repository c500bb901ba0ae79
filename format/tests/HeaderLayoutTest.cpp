/*
 * Tests the header layout tables against hand-computed offsets and sizes, against the fields each
 * form and header version carries, and against headers written by hand or by the test file
 * builder. ReadWhole walks a layout over contiguous bytes, so each round trip checks the order of
 * the fields, their sizes, and that together they cover the header exactly.
 */
#include <gtest/gtest.h>

#include "format/HeaderLayout.h"
#include "format/LittleEndian.h"
#include "testing/RecordingFileBuilder.h"

namespace {

using namespace vora::format;

// Reads a complete header from contiguous bytes by walking the layout, the way every
// reader of the format does.
HeaderValues ReadWhole(const std::vector<uint8_t>& bytes) {
    HeaderValues h;
    // The form is judged from the first three words, and the header version's offset depends on
    // it: 4 in the hand-written older header, 12 in the newer form.
    h.form = FormOf(LoadU32(&bytes[0]), LoadU32(&bytes[4]), LoadU32(&bytes[8]));
    h.HeaderVersion = LoadU32(&bytes[HeaderVersionOffset(h.form)]);
    size_t pos = 0;
    for (const HeaderFieldSpec& s : HeaderLayout::Of(h.form, h.HeaderVersion)) {
        // A text field is a u32 length followed by that many bytes, so its size comes from the
        // data rather than the spec; any text field other than SetupInfo is stored as CaseName.
        if (IsTextField(s.field)) {
            const uint32_t n = LoadU32(&bytes[pos]);
            std::string text(bytes.begin() + pos + 4, bytes.begin() + pos + 4 + n);
            (s.field == HeaderField::SetupInfo ? h.SetupInfo : h.CaseName) = text;
            pos += 4 + n;
        } else {
            DecodeField(h, s, &bytes[pos]);
            pos += s.size;
        }
    }
    // The walk must end exactly at the last byte written, or the layout and the writer disagree on
    // the header's size.
    EXPECT_EQ(pos, bytes.size());
    return h;
}

TEST(HeaderLayout, Version6NewerFormHasTheDocumentedOffsets) {
    const HeaderLayout l = HeaderLayout::Of(HeaderForm::Newer, 6);
    const std::pair<HeaderField, size_t> offsets[] = {
        {HeaderField::HeaderVersion, 12},
        {HeaderField::HeaderLength, 16},
        {HeaderField::ContentVersion, 20},
        {HeaderField::CodePage, 24},
        {HeaderField::FileSource, 28},
        {HeaderField::SoftwareVersionId, 32},
        {HeaderField::CompressionMode, 36},
        {HeaderField::Reserved1, 40},
        {HeaderField::Reserved2, 44},
        {HeaderField::DspSoftwareVersionId, 48},
        {HeaderField::DspHardwareVersionId, 52},
        {HeaderField::Reserved3, 56},
        {HeaderField::StartTime, 60},
        {HeaderField::TimeZoneOffset, 68},
    };
    for (auto [field, offset] : offsets)
        EXPECT_EQ(l.OffsetOf(field), offset);
    // TimeZoneOffset at 68 ends the fixed part at 70, so it takes two bytes; 29 more follow even
    // with empty texts, and TotalSize adds the text lengths as they are: 99 + 58 + 10 = 167.
    EXPECT_EQ(l.FixedPartSize(), 70u);
    EXPECT_EQ(l.TotalSize(0, 0), 99u);
    EXPECT_EQ(l.TotalSize(58, 10), 167u);
    EXPECT_EQ(l.OffsetOf(HeaderField::Reserved5), HeaderLayout::npos);
}

TEST(HeaderLayout, FieldsPresentByFormAndVersion) {
    struct Case {
        HeaderForm form;
        uint32_t version;
        size_t total;  // with empty texts
        bool content, ignored, codePage, ethernet, reserved5;
    };
    // Older versions 2 and 3 add 20 bytes for EthernetId and Reserved7, version 4 adds the 4-byte
    // CodePage, and version 6 drops Reserved5 and adds Reserved3 and TimeZoneOffset (82 - 1 + 4 +
    // 2 = 87). The newer form runs 12 bytes above the older one when both have the same content
    // words, but newer version 2 has neither content word: 78 - 4 + 12 = 86.
    const Case cases[] = {
        // older form: length, version, third word; then the common fields
        {HeaderForm::Older, 0, 58, true, false, false, false, true},
        {HeaderForm::Older, 1, 58, true, false, false, false, true},
        {HeaderForm::Older, 2, 78, false, true, false, true, true},
        {HeaderForm::Older, 3, 78, true, false, false, true, true},
        {HeaderForm::Older, 4, 82, true, false, true, true, true},
        {HeaderForm::Older, 5, 82, true, false, true, true, true},
        {HeaderForm::Older, 6, 87, true, false, true, true, false},
        {HeaderForm::Newer, 1, 70, true, false, false, false, true},
        {HeaderForm::Newer, 2, 86, false, false, false, true, true},
        {HeaderForm::Newer, 5, 94, true, false, true, true, true},
        {HeaderForm::Newer, 6, 99, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << int(c.form) << " version " << c.version);
        const HeaderLayout l = HeaderLayout::Of(c.form, c.version);
        auto has = [&](HeaderField f) {
            for (const HeaderFieldSpec& s : l) {
                if (s.field == f)
                    return true;
            }
            return false;
        };
        EXPECT_EQ(l.TotalSize(0, 0), c.total);
        EXPECT_EQ(has(HeaderField::ContentVersion), c.content);
        EXPECT_EQ(has(HeaderField::IgnoredContentWord), c.ignored);
        EXPECT_EQ(has(HeaderField::CodePage), c.codePage);
        EXPECT_EQ(has(HeaderField::EthernetId), c.ethernet);
        EXPECT_EQ(has(HeaderField::Reserved7), c.ethernet);
        EXPECT_EQ(has(HeaderField::Reserved5), c.reserved5);
        EXPECT_EQ(has(HeaderField::Magic), c.form == HeaderForm::Newer);
    }
    // A header version past 6 gets an empty layout.
    EXPECT_TRUE(HeaderLayout::Of(HeaderForm::Newer, 7).empty());
}

// In the older form CompressionMode follows the DSP ids, unlike its place in the newer offsets
// above, and the length word 77 is returned as stored although 83 bytes are written.
TEST(HeaderLayout, DecodesAHandWrittenOlderVersion3Header) {
    std::vector<uint8_t> b;
    ByteWriter w(b);
    w.U32(77).U32(3).U32(9);                         // length, version, content version
    w.U32(8).U32(0x8104);                            // file source, software id
    w.U32(0x0201).U32(0x0302).U32(4);                // dsp software, dsp hardware, compression
    w.U64(0x01D8000000000000ull);                    // start time
    w.U32(3).Bytes("a=1").U32(2).Bytes("Cx");        // setup info, case name
    w.U8(0xAA).U8(0xBB).U64(0x1122334455667788ull);  // reserved 4, 5, 6
    w.U64(0x0000665544332211ull);                    // ethernet id
    for (int i = 0; i < 12; ++i)
        w.U8(static_cast<uint8_t>(i));
    const HeaderValues h = ReadWhole(b);
    EXPECT_EQ(h.form, HeaderForm::Older);
    EXPECT_EQ(h.HeaderLength, 77u);
    EXPECT_EQ(h.ContentVersion, 9u);
    // Version 3 carries no CodePage, so the field keeps its default of 0.
    EXPECT_EQ(h.CodePage, 0u);
    EXPECT_EQ(h.FileSource, 8u);
    EXPECT_EQ(h.SoftwareVersionId, 0x8104u);
    EXPECT_EQ(h.DspSoftwareVersionId, 0x0201u);
    EXPECT_EQ(h.DspHardwareVersionId, 0x0302u);
    EXPECT_EQ(h.CompressionMode, 4u);
    EXPECT_EQ(h.StartTime, 0x01D8000000000000ull);
    EXPECT_EQ(h.SetupInfo, "a=1");
    EXPECT_EQ(h.CaseName, "Cx");
    EXPECT_EQ(h.Reserved5, 0xBB);
    EXPECT_EQ(h.EthernetId, 0x0000665544332211ull);
    EXPECT_EQ(h.Reserved7[11], 11);
}

TEST(HeaderLayout, Version2TakesContentVersion3InBothForms) {
    for (HeaderForm form : {HeaderForm::Older, HeaderForm::Newer}) {
        vora::testing::RecordingFileBuilder b(form, 2);
        // Version 2 has no ContentVersion field and reads as 3; the ignored word survives only in
        // the older form, the only one that carries it.
        b.Header().IgnoredContentWord = 12345;
        const HeaderValues h = ReadWhole(b.Bytes());
        EXPECT_EQ(h.ContentVersion, 3u);
        EXPECT_EQ(h.IgnoredContentWord, form == HeaderForm::Older ? 12345u : 0u);
    }
}

TEST(HeaderLayout, EncodeAndLayoutReadAgreeForEveryFormAndVersion) {
    for (HeaderForm form : {HeaderForm::Older, HeaderForm::Newer}) {
        for (uint32_t v = 1; v <= 6; ++v) {
            SCOPED_TRACE(testing::Message() << "form " << int(form) << " version " << v);
            vora::testing::RecordingFileBuilder b(form, v);
            HeaderValues& in = b.Header();
            // Fields a version lacks read back as 0, so each is set only for versions that carry
            // it, and the comparisons then hold in every case.
            in.CodePage = v >= 4 ? 1250 : 0;
            in.FileSource = 20;
            in.CompressionMode = 7;
            in.Reserved3 = v == 6 ? 9 : 0;
            in.TimeZoneOffset = v == 6 ? -60 : 0;
            in.SetupInfo = "K=\"v\";";
            in.CaseName = "case";
            in.EthernetId = v >= 2 ? 0x0102030405060708ull : 0;
            const std::vector<uint8_t> bytes = b.Bytes();
            const HeaderValues out = ReadWhole(bytes);
            // The builder writes the header's true size into HeaderLength.
            EXPECT_EQ(out.HeaderLength, bytes.size());
            EXPECT_EQ(out.CodePage, in.CodePage);
            EXPECT_EQ(out.CompressionMode, 7u);
            EXPECT_EQ(out.Reserved3, in.Reserved3);
            EXPECT_EQ(out.TimeZoneOffset, in.TimeZoneOffset);
            EXPECT_EQ(out.SetupInfo, in.SetupInfo);
            EXPECT_EQ(out.CaseName, "case");
            EXPECT_EQ(out.EthernetId, in.EthernetId);
            EXPECT_EQ(out.StartTime, in.StartTime);
        }
    }
}

}  // namespace
