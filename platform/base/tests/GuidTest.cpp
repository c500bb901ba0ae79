/*
 * Checks GUID parsing and formatting in both directions, rejection of malformed GUID text, the
 * errno to file-error HRESULT mapping, and the HRESULT hex format.
 */
#include <gtest/gtest.h>

#include "platform/base/Guid.h"
#include "platform/base/HResult.h"

// MakeGuid is constexpr. Data1 is the first eight digits, Data2 and Data3 are the next two groups,
// and Data4 holds the last sixteen digits as bytes. Formatting gives upper case with braces, and
// parsing also accepts lower case without braces.
TEST(Guid, ParsesAndFormatsBothWays) {
    constexpr GUID g = MakeGuid("{7146BE0C-8C9F-4623-88B1-875FCA4BEDBA}");
    EXPECT_EQ(g.Data1, 0x7146BE0Cu);
    EXPECT_EQ(g.Data2, 0x8C9F);
    EXPECT_EQ(g.Data3, 0x4623);
    EXPECT_EQ(g.Data4[0], 0x88);
    EXPECT_EQ(g.Data4[7], 0xBA);
    EXPECT_EQ(GuidToString(g), "{7146BE0C-8C9F-4623-88B1-875FCA4BEDBA}");
    EXPECT_EQ(GuidFromString("7146be0c-8c9f-4623-88b1-875fca4bedba"), g);
}

TEST(Guid, RejectsMalformedText) {
    // In order: empty text, a missing closing brace, no dashes, a non-hex digit, and a plus sign
    // where a dash belongs.
    for (const char* bad : {"", "{7146BE0C-8C9F-4623-88B1-875FCA4BEDBA", "7146BE0C8C9F462388B1875FCA4BEDBA",
                            "{7146BE0C-8C9F-4623-88B1-875FCA4BEDBG}", "{7146BE0C-8C9F-4623+88B1-875FCA4BEDBA}"}) {
        EXPECT_FALSE(GuidFromString(bad).has_value()) << bad;
    }
    // A stray dash must not shift the digit pairs past the end of the text: here the view
    // ends before the last "A", which a misaligned parse would read.
    std::string_view strayDash =
        std::string_view("7146BE0C-8C9F-4623-88B1--75FCA4BEDBAA").substr(0, 36);
    EXPECT_FALSE(GuidFromString(strayDash).has_value());
}

// ENOTDIR lands on path-not-found (3), EPERM and EISDIR share access-denied (5), and an errno
// outside the table, such as EIO, gets ERROR_GEN_FAILURE.
TEST(FileError, MapsErrnoToWindowsCodes) {
    EXPECT_EQ(HResultFromErrno(ENOENT), MakeHResult(0x80080002));
    EXPECT_EQ(HResultFromErrno(ENOTDIR), MakeHResult(0x80080003));
    EXPECT_EQ(HResultFromErrno(EMFILE), MakeHResult(0x80080004));
    EXPECT_EQ(HResultFromErrno(EACCES), MakeHResult(0x80080005));
    EXPECT_EQ(HResultFromErrno(EPERM), MakeHResult(0x80080005));
    EXPECT_EQ(HResultFromErrno(EISDIR), MakeHResult(0x80080005));
    EXPECT_EQ(HResultFromErrno(EIO), HResultFromFileError(ERROR_GEN_FAILURE));
}

// Always eight zero-padded digits, even for small success codes.
TEST(HResult, FormatsAsEightHexDigits) {
    EXPECT_EQ(FormatHResult(E_FAIL), "0x80004005");
    EXPECT_EQ(FormatHResult(S_FALSE), "0x00000001");
}
