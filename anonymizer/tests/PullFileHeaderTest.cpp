/*
 * Builds header bytes with RecordingFileBuilder in older and newer forms and in several header
 * versions. Each set is written to a temporary file, read through InputFile and
 * PullFileHeader::Read, and checked field by field and by the position where reading stopped.
 * Serialize is checked to write a version-6 header at fixed offsets that reads back to the same
 * values. A table of single-byte or single-field edits checks which headers are refused and the
 * LastError code each refusal leaves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "anonymizer/PullFileHeader.h"
#include "anonymizer/tests/TempDir.h"
#include "format/LittleEndian.h"
#include "testing/RecordingFileBuilder.h"

namespace {

using vora::format::ByteWriter;
using vora::format::HeaderForm;
using vora::testing::RecordingFileBuilder;

struct ReadResult {
    bool ok = false;
    PullFileHeader header;
    uint64_t position = 0;
};

// A failed open throws, so it cannot be mistaken for a refused header. position shows how many
// bytes Read consumed.
ReadResult ReadHeader(const std::vector<uint8_t>& bytes) {
    TempDir dir;
    InputFile in;
    ReadResult result;
    if (!in.Open(dir.Write("h.vor", bytes))) {
        throw std::runtime_error("cannot open");
    }
    result.ok = result.header.Read(in);
    result.position = in.Position();
    return result;
}

// Each field gets its own non-zero value, so a field read from the wrong offset shows up as a
// wrong number. One UA record follows the header.
RecordingFileBuilder Filled(HeaderForm form, uint32_t version) {
    RecordingFileBuilder b(form, version);
    auto& h = b.Header();
    h.ContentVersion = 9;
    h.IgnoredContentWord = 11;
    h.CodePage = 1250;
    h.FileSource = 8;
    h.SoftwareVersionId = 0x8301;
    h.CompressionMode = 7;
    h.DspSoftwareVersionId = 21;
    h.DspHardwareVersionId = 22;
    h.Reserved3 = 23;
    h.StartTime = 0x01D5F4A1B2C3D4E5ull;
    h.SetupInfo = "A=\"1\";";
    h.CaseName = "case-7";
    h.Reserved4 = 0x44;
    h.Reserved5 = 0x55;
    h.Reserved6 = 0x6666666666666666ull;
    h.EthernetId = 0x0000A0F4123456ull;
    h.Reserved7.fill(0x77);
    b.UA(1);
    return b;
}

TEST(PullFileHeader, ReadsEveryAcceptedFormAndVersion) {
    struct Case {
        HeaderForm form;
        uint32_t version;
        uint32_t contentVersion, codePage, compression, thirdWord;
        uint64_t ethernet, reserved7Head;
    };
    const uint64_t eth = 0x0000A0F4123456ull;
    const uint64_t r7 = 0x7777777777777777ull;
    // The expected values per form and version come from this table. Below version 2, EthernetId
    // reads 0. Below version 4, CodePage reads 0. Version 2 gives content version 3 in both forms.
    // Below version 6, the 7 set as CompressionMode arrives as ThirdDspWord, with CompressionMode
    // 0. In version 6, CompressionMode is 7, ThirdDspWord is Reserved3's 23, and Reserved7Head is
    // read.
    const Case cases[] = {
        {HeaderForm::Older, 0, 9, 0, 0, 7, 0, 0},
        {HeaderForm::Older, 1, 9, 0, 0, 7, 0, 0},
        {HeaderForm::Older, 2, 3, 0, 0, 7, eth, 0},
        {HeaderForm::Newer, 2, 3, 0, 0, 7, eth, 0},
        {HeaderForm::Older, 3, 9, 0, 0, 7, eth, 0},
        {HeaderForm::Older, 4, 9, 1250, 0, 7, eth, 0},
        {HeaderForm::Newer, 4, 9, 1250, 0, 7, eth, 0},
        {HeaderForm::Newer, 6, 9, 1250, 7, 23, eth, r7},
    };
    for (const Case& c : cases) {
        const RecordingFileBuilder b = Filled(c.form, c.version);
        const ReadResult r = ReadHeader(b.Bytes());
        const std::string where = "version " + std::to_string(c.version);
        ASSERT_TRUE(r.ok) << where << " error " << r.header.LastError;
        // Read must stop exactly at the end of the header, where the first record begins.
        EXPECT_EQ(r.position, b.HeaderSize()) << where;
        const PullFileHeader& h = r.header;
        EXPECT_EQ(h.HeaderVersion, c.version) << where;
        EXPECT_EQ(h.HeaderLength, b.HeaderSize()) << where;
        EXPECT_EQ(h.ContentVersion, c.contentVersion) << where;
        EXPECT_EQ(h.CodePage, c.codePage) << where;
        EXPECT_EQ(h.FileSource, 8u) << where;
        EXPECT_EQ(h.SoftwareVersionId, 0x8301u) << where;
        EXPECT_EQ(h.CompressionMode, c.compression) << where;
        EXPECT_EQ(h.DspSoftwareVersionId, 21u) << where;
        EXPECT_EQ(h.DspHardwareVersionId, 22u) << where;
        EXPECT_EQ(h.ThirdDspWord, c.thirdWord) << where;
        EXPECT_EQ(h.StartTime, 0x01D5F4A1B2C3D4E5ull) << where;
        EXPECT_EQ(h.SetupInfo, "A=\"1\";") << where;
        EXPECT_EQ(h.CaseName, "case-7") << where;
        EXPECT_EQ(h.Reserved4, 0x44) << where;
        EXPECT_EQ(h.EthernetId, c.ethernet) << where;
        EXPECT_EQ(h.Reserved7Head, c.reserved7Head) << where;
    }
}

TEST(PullFileHeader, WritesVersionSixAtTheFixedOffsets) {
    RecordingFileBuilder b = Filled(HeaderForm::Older, 4);
    ReadResult r = ReadHeader(b.Bytes());
    ASSERT_TRUE(r.ok);
    std::vector<uint8_t> out;
    r.header.Serialize(out);
    std::vector<uint8_t> expected;
    ByteWriter w(expected);
    // The header length is 99 fixed bytes plus the two 6-byte texts, which gives 111. The word 7
    // sits after the DSP words 21 and 22. Reserved5, Reserved6 and Reserved7 from Filled are not
    // copied: the last 12 bytes are zeros.
    w.U32(54).U32(5).Bytes("VORA").U32(6).U32(99 + 6 + 6).U32(9).U32(1250).U32(8).U32(0x8301);
    w.U32(0).U32(0).U32(1).U32(21).U32(22).U32(7).U64(0x01D5F4A1B2C3D4E5ull).S16(0x7FFF);
    w.U32(6).Bytes("A=\"1\";").U32(6).Bytes("case-7").U8(0x44).U64(0x0000A0F4123456ull);
    w.U64(0).U32(0);
    EXPECT_EQ(out, expected);
    // Serialize also updates the object's HeaderVersion and HeaderLength.
    EXPECT_EQ(r.header.HeaderVersion, 6u);
    EXPECT_EQ(r.header.HeaderLength, out.size());
    // Read back, the written header gives the same values.
    const ReadResult again = ReadHeader(out);
    ASSERT_TRUE(again.ok);
    // Read back as version 6, the 7 stays in ThirdDspWord, and CompressionMode stays 0.
    EXPECT_EQ(again.header.ThirdDspWord, 7u);
    EXPECT_EQ(again.header.CompressionMode, 0u);
}

TEST(PullFileHeader, EmptyTextsGiveNinetyNineBytes) {
    RecordingFileBuilder b(HeaderForm::Newer, 6);
    ReadResult r = ReadHeader(b.Bytes());
    ASSERT_TRUE(r.ok);
    std::vector<uint8_t> out;
    r.header.Serialize(out);
    // With both texts empty only the fixed part remains, 99 bytes. Adding 10 + 58 text bytes gives
    // 167, and the length word at offset 16 is rewritten to match.
    EXPECT_EQ(out.size(), 99u);
    r.header.CaseName = "0123456789";
    r.header.SetupInfo = std::string(58, 'm');
    out.clear();
    r.header.Serialize(out);
    EXPECT_EQ(out.size(), 167u);
    EXPECT_EQ(vora::format::LoadU32(out.data() + 16), 167u);
}

TEST(PullFileHeader, RejectionsCarryTheirCodes) {
    using Edit = std::function<void(RecordingFileBuilder&)>;
    // Adapts a lambda that edits header fields into an Edit on the whole builder.
    auto header = [](auto f) { return Edit([f](RecordingFileBuilder& b) { f(b.Header()); }); };
    struct Case {
        const char* what;
        HeaderForm form;
        uint32_t version;
        Edit edit;
        uint32_t error;  // UINT32_MAX: accepted
    };
    const uint32_t ok = UINT32_MAX;
    // The bounds are: zone offset -720..720, case name up to 127 bytes, setup text up to 0x7FFF
    // bytes, header length at least 99 and below 65536. Out-of-range values, a '?' or '/' in the
    // case name, a zero byte in the setup text, and a changed magic byte give 4. Cut files give 1,
    // unknown versions 2, and content version 13 gives 3. Changing the second word of an older
    // header is refused with LastError 0.
    const Case cases[] = {
        {"newer form version 5", HeaderForm::Newer, 5, {}, 2},
        {"version 7", HeaderForm::Newer, 6, [](auto& b) { b.SetByte(12, 7); }, 2},
        {"older start, second word 5", HeaderForm::Older, 1, [](auto& b) { b.SetByte(4, 5); }, 0},
        {"older start, second word 6", HeaderForm::Older, 1, [](auto& b) { b.SetByte(4, 6); }, 0},
        {"wrong magic", HeaderForm::Newer, 6, [](auto& b) { b.SetByte(9, 'X'); }, 4},
        {"content version 13", HeaderForm::Newer, 6, header([](auto& h) { h.ContentVersion = 13; }),
         3},
        {"older v1 content 13", HeaderForm::Older, 1,
         header([](auto& h) { h.ContentVersion = 13; }), 3},
        {"older v2 ignores its word", HeaderForm::Older, 2,
         header([](auto& h) { h.IgnoredContentWord = 99; }), ok},
        {"content version 0 in v3", HeaderForm::Older, 3,
         header([](auto& h) { h.ContentVersion = 0; }), ok},
        {"content version 2 in v4", HeaderForm::Older, 4,
         header([](auto& h) { h.ContentVersion = 2; }), ok},
        {"header length 15", HeaderForm::Newer, 6, [](auto& b) { b.FixHeaderLength(15); }, 4},
        {"header length 65536", HeaderForm::Newer, 6, [](auto& b) { b.FixHeaderLength(65536); }, 4},
        {"header length 16", HeaderForm::Newer, 6, [](auto& b) { b.FixHeaderLength(16); }, 4},
        {"fields beyond length", HeaderForm::Newer, 6, [](auto& b) { b.FixHeaderLength(98); }, 4},
        {"zone -720", HeaderForm::Newer, 6, header([](auto& h) { h.TimeZoneOffset = -720; }), ok},
        {"zone 720", HeaderForm::Newer, 6, header([](auto& h) { h.TimeZoneOffset = 720; }), ok},
        {"zone -721", HeaderForm::Newer, 6, header([](auto& h) { h.TimeZoneOffset = -721; }), 4},
        {"zone 721", HeaderForm::Newer, 6, header([](auto& h) { h.TimeZoneOffset = 721; }), 4},
        {"case name 127", HeaderForm::Newer, 6,
         header([](auto& h) { h.CaseName = std::string(127, 'c'); }), ok},
        {"case name 128", HeaderForm::Newer, 6,
         header([](auto& h) { h.CaseName = std::string(128, 'c'); }), 4},
        {"case name ?", HeaderForm::Newer, 6, header([](auto& h) { h.CaseName = "a?b"; }), 4},
        {"case name /", HeaderForm::Older, 1, header([](auto& h) { h.CaseName = "a/b"; }), 4},
        {"setup 0x7FFF", HeaderForm::Newer, 6,
         header([](auto& h) { h.SetupInfo = std::string(0x7FFF, 's'); }), ok},
        {"setup 0x8000", HeaderForm::Newer, 6,
         header([](auto& h) { h.SetupInfo = std::string(0x8000, 's'); }), 4},
        {"zero byte in setup", HeaderForm::Newer, 6,
         header([](auto& h) { h.SetupInfo = std::string("a\0b", 3); }), 4},
        {"cut inside the fixed part", HeaderForm::Newer, 6, [](auto& b) { b.Truncate(40); }, 1},
        {"cut inside a text", HeaderForm::Newer, 6,
         [](auto& b) {
             b.Header().SetupInfo = "abcdef";
             b.Truncate(76);
         },
         1},
        {"empty file", HeaderForm::Newer, 6, [](auto& b) { b.Truncate(0); }, 1},
    };
    for (const Case& c : cases) {
        RecordingFileBuilder b(c.form, c.version);
        // An empty Edit leaves the built header as it is.
        if (c.edit) {
            c.edit(b);
        }
        const ReadResult r = ReadHeader(b.Bytes());
        EXPECT_EQ(r.ok, c.error == ok) << c.what;
        if (c.error != ok) {
            EXPECT_EQ(r.header.LastError, c.error) << c.what;
        }
    }
}

TEST(PullFileHeader, HugeTextCountIsRefusedWithoutReading) {
    RecordingFileBuilder b(HeaderForm::Newer, 6);
    std::vector<uint8_t> bytes = b.Bytes();
    // Bytes 70 and 72 set the setup text's count to 0x00100001, which is 1048577, far above
    // 0x7FFF. The code is 4, not the truncation code 1, so the count is refused before any text is
    // read.
    bytes[70] = 0x01;  // setup-info count 0x00100001
    bytes[72] = 0x10;
    const ReadResult r = ReadHeader(bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.header.LastError, 4u);
}

TEST(PullFileHeader, SurplusHeaderBytesAreSkipped) {
    RecordingFileBuilder b(HeaderForm::Newer, 6);
    // The length field says 105, and six bytes are inserted after the 99 bytes of fields. Read
    // must skip them and end at offset 105.
    b.FixHeaderLength(105);
    std::vector<uint8_t> bytes = b.Bytes();
    bytes.insert(bytes.begin() + 99, {1, 2, 3, 4, 5, 6});
    const ReadResult r = ReadHeader(bytes);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.position, 105u);
}

}  // namespace
