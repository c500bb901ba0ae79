/*
 * Golden tests of the parser. Two catalogue recordings are parsed, and their event lines, end
 * result and header properties are compared with stored trace files. Each file is then pushed in
 * other slicings and read through ParseFile, and every run must give the same record lines. A
 * further test checks that the two recordings between them hold every record id.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "pipeline/parser/tests/ParserHarness.h"
#include "platform/time/LocalTime.h"
#include "testing/RecordingCatalogue.h"
#include "testing/TempDir.h"

namespace {

using namespace vora::parser;
using namespace vora::parser::test;
using vora::testing::RecordingFileBuilder;

// Properties as lines, appended to the event trace.
std::string Properties(CVoraParser& p) {
    std::ostringstream out;
    ULONG n = 0;
    Bstr s;
    DATE d = 0;
    LONGLONG e = 0;
    // A null string prints as null and an empty one as two quotes, so the trace tells them apart.
    auto text = [](const Bstr& b) {
        return b.IsNull() ? std::string("null") : '"' + b.Str() + '"';
    };
    // Each property is one name=value line in a fixed order, so the stored trace compares line for
    // line.
    p.get_HeaderVersion(&n);
    out << "HeaderVersion=" << n << "\n";
    p.get_ContentVersion(&n);
    out << "ContentVersion=" << n << "\n";
    p.get_FileSource(&n);
    out << "FileSource=" << n << "\n";
    p.get_CompressionMode(&n);
    out << "CompressionMode=" << n << "\n";
    p.get_StartTime(&d);
    out << "StartTime=" << std::to_string(d) << "\n";
    p.get_SetupInfoString(&s);
    out << "SetupInfoString=" << text(s) << "\n";
    p.get_CaseName(&s);
    out << "CaseName=" << text(s) << "\n";
    p.get_EthernetId(&e);
    out << "EthernetId=" << e << "\n";
    p.get_SoftwareVersionIdString(&s);
    out << "SoftwareVersionIdString=" << text(s) << "\n";
    p.get_DspSoftwareVersionIdString(&s);
    out << "DspSoftwareVersionIdString=" << text(s) << "\n";
    p.get_DspHardwareVersionIdString(&s);
    out << "DspHardwareVersionIdString=" << text(s) << "\n";
    p.get_FileSourceString(&s);
    out << "FileSourceString=" << text(s) << "\n";
    p.get_GuidString(&s);
    out << "GuidString=" << text(s) << "\n";
    return out.str();
}

std::string Trace(const ParseRun& run) {
    std::string t;
    for (const std::string& l : run.lines)
        t += l + "\n";
    t += "result=" + std::to_string(run.endResult) + "\n";
    return t + Properties(*run.parser);
}

void CheckGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(VORA_PARSER_GOLDEN_DIR) + "/" + name + ".trace";
    // With VORA_UPDATE_GOLDEN set to any value, the actual trace overwrites the stored file and
    // nothing is compared.
    if (std::getenv("VORA_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    // Binary mode on both sides stops newline translation, so the comparison is byte for byte.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path << " (set VORA_UPDATE_GOLDEN=1 to write it)";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << path;
}

// The record events of one file, whatever way it is pushed. The file read back lies in a
// folder of its own: ctest runs the golden tests side by side.
void CheckPushEquivalence(const std::string& name, const RecordingFileBuilder& b) {
    const std::vector<uint8_t> bytes = b.Bytes();
    const ParseRun whole = ParseBytes(bytes);
    // Only record lines are compared across slicings. The end result is compared for the random
    // slices and for ParseFile.
    EXPECT_EQ(ParseBytes(bytes, {1}).recordLines, whole.recordLines) << "byte by byte";
    EXPECT_EQ(ParseBytes(bytes, {4096}).recordLines, whole.recordLines) << "4096-byte blocks";
    for (unsigned seed : {7u, 2026u}) {
        // Slices of 1 to 900 bytes come from a fixed seed, so a failure repeats on every run.
        const ParseRun sliced = ParseBytes(bytes, RandomSlices(seed, 900));
        EXPECT_EQ(sliced.recordLines, whole.recordLines) << "random slices, seed " << seed;
        EXPECT_EQ(sliced.endResult, whole.endResult) << "seed " << seed;
    }
    const vora::testing::TempDir dir("vora-golden");
    const std::string path = dir.File(name + ".vor");
    b.WriteFile(path);
    auto parser = CVoraParser::CreateObject();
    auto log = vora::testing::ParserEventLog::CreateObject();
    // The log is connected before parsing begins, so it sees the first event.
    log->Connect(static_cast<IParser*>(parser.Get()));
    EXPECT_EQ(parser->ParseFile(Bstr(path)), whole.endResult);
    EXPECT_EQ(log->RecordLines(), whole.recordLines) << "ParseFile";
}

class ParserGolden : public ::testing::Test {
  protected:
    // The UTC offset is pinned for each test and released afterwards, so times in the trace do not
    // depend on the machine's zone.
    void SetUp() override { vora::datetime::SetUtcOffsetOverride(60); }
    void TearDown() override { vora::datetime::SetUtcOffsetOverride(std::nullopt); }
};

TEST_F(ParserGolden, TogetherTheFilesHoldEveryRecordId) {
    std::set<uint8_t> ids;
    for (const RecordingFileBuilder& b :
         {vora::testing::RichEveryRecord(), vora::testing::RichDamagedOlderForm()}) {
        const std::vector<uint8_t> bytes = b.Bytes();
        // The first byte of each record is its id. The + in the check below prints the id as a
        // number, not a character.
        for (size_t i = 0; i < b.RecordCount(); ++i)
            ids.insert(bytes[b.RecordOffset(i)]);
    }
    for (vora::format::RecordId id : vora::format::kRecordIds)
        EXPECT_TRUE(ids.count(+id)) << +id;
}

TEST_F(ParserGolden, RichEveryRecord) {
    const ParseRun run = ParseBytes(vora::testing::RichEveryRecord().Bytes());
    EXPECT_EQ(run.endResult, S_OK);
    CheckGolden("rich-a", Trace(run));
    CheckPushEquivalence("rich-a", vora::testing::RichEveryRecord());
}

TEST_F(ParserGolden, RichDamagedOlderForm) {
    const ParseRun run = ParseBytes(vora::testing::RichDamagedOlderForm().Bytes());
    // The trace holds the result line, so the golden file also pins S_FALSE here and S_OK for
    // RichEveryRecord.
    EXPECT_EQ(run.endResult, S_FALSE);
    CheckGolden("rich-b", Trace(run));
    CheckPushEquivalence("rich-b", vora::testing::RichDamagedOlderForm());
}

}  // namespace
