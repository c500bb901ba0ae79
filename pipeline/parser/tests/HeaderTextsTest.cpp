/*
 * Checks the header texts the parser derives: packed version ids, product names by file source,
 * the recording GUID and the incomplete-recording test on the setup string.
 */
#include <gtest/gtest.h>

#include "pipeline/parser/HeaderTexts.h"

namespace {

using namespace vora::parser;

TEST(HeaderTexts, VersionIdsOfTheMonitorsPackARelease) {
    EXPECT_EQ(FormatVersionId(8, 0x8104), "K1D");
    EXPECT_EQ(FormatVersionId(0, 0x0C01), "H12A");
    EXPECT_EQ(FormatVersionId(0, 0x7F1A), "H127Z");
    EXPECT_EQ(FormatVersionId(8, 0x81C0), "K1");              // letter byte 0: left out
    EXPECT_EQ(FormatVersionId(8, 0x0140), "H1\xE2\x82\xAC");  // byte 0x80 of 1252: the euro sign
    // Sources other than 0, 8 and 20 get the plain number, so 0x8104 gives 33028. Values with the
    // top bit set read as signed: 0xFFFFFFFF gives -1.
    EXPECT_EQ(FormatVersionId(3, 0x8104), "33028");
    EXPECT_EQ(FormatVersionId(20, 0xFFFFFFFF), "-1");
    EXPECT_EQ(FormatVersionId(1, 0x80000000), "-2147483648");
}

TEST(HeaderTexts, ProductNamesByFileSource) {
    EXPECT_EQ(FileSourceString(0), "M10 monitor");
    EXPECT_EQ(FileSourceString(8), "M20 monitor");
    EXPECT_EQ(FileSourceString(20), "M30 monitor");
    EXPECT_EQ(FileSourceString(1), "Service tool or simulator (source 1)");
    EXPECT_EQ(FileSourceString(19), "Service tool or simulator (source 19)");
    // Sources 21 and above fall to Unknown, and sources 1 to 19 carry their number in the text.
    EXPECT_EQ(FileSourceString(21), "Unknown");
    EXPECT_EQ(FileSourceString(0xFFFFFFFF), "Unknown");
}

TEST(HeaderTexts, GuidOfEthernetIdAndStartTime) {
    // The ethernet id's eight bytes, low first, fill the first three GUID groups (04030201, 0605,
    // 0807). The start time's bytes, also low first, fill the last eight (09 through 10).
    EXPECT_EQ(RecordingGuidString(0x0807060504030201ull, 0x100F0E0D0C0B0A09ull),
              "{04030201-0605-0807-090A-0B0C0D0E0F10}");
}

TEST(HeaderTexts, IncompleteRecordingCheck) {
    struct Case {
        const char* setup;
        bool incomplete;
    };
    const Case cases[] = {
        {"", true},
        {"A=\"1\";", true},
        {"VOR_ANONYMIZER=\"H3Z\";", false},
        {"VOR_ANONYMIZER=\"H4N\";", true},
        {"VOR_ANONYMIZER=\"H5A\";", true},
        {"VOR_ANONYMIZER=\"K4N\";", true},
        {"VOR_ANONYMIZER=\"K4M\";", false},
        {"VOR_ANONYMIZER=\"K4NN\";", false},  // not three characters
        {"VOR_ANONYMIZER=\"Z9Z\";", false},
        {"VOR_ANONYMIZER=\"h4n\";", false},
        {"VorAnonymizer=\"1\";VOR_ANONYMIZER=\"K4N\";", false},
        {"vor_anonymizer=\"H3Z\";", true},  // case-sensitive key
        // The first occurrence does not match the pattern; the next one decides.
        {"VOR_ANONYMIZER=\"\";VOR_ANONYMIZER=\"H3Z\";", false},
        {"VOR_ANONYMIZER=\"H-3\";VOR_ANONYMIZER=\"K5A\";", true},
        {"VOR_ANONYMIZER=\"H3Z", true},  // no closing quote
        {"XVOR_ANONYMIZER=\"H3Z\"", false},
        {"VOR_ANONYMIZER=\"VOR_ANONYMIZER=\"H3Z\"", false},
    };
    // The setup text goes into the failure message, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(IsRecordingIncomplete(c.setup), c.incomplete) << c.setup;
}

}  // namespace
