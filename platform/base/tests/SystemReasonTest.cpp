#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/base/SystemReason.h"

namespace {

// Errors that share a Windows code are each told in their own words, whether the code
// reaches the caller as a file error (0x8008xxxx) or as the registry's (0x8007xxxx).
TEST(SystemReason, EachErrnoIsToldInItsOwnWordsNotThoseOfItsCode) {
    const struct {
        int error;
        const char* text;
    } rows[] = {
        {EROFS, "Read-only file system"},
        {EACCES, "Permission denied"},
        {EISDIR, "Is a directory"},
        {EDQUOT, "Disk quota exceeded"},
        {ENOSPC, "No space left on device"},
        {ENFILE, "Too many open files in system"},
        {EMFILE, "Too many open files"},
        {EFBIG, "File too large"},
        {EIO, "Input/output error"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const HRESULT file = HResultFromErrno(row.error);
        EXPECT_EQ(SystemErrorBehind(file), row.error);
        EXPECT_EQ(SystemReasonText(file), row.text);
        const HRESULT registry = MakeHResult(0x80070000u | (static_cast<uint32_t>(file) & 0xFFFF));
        EXPECT_EQ(SystemReasonText(registry), row.text);
    }
}

// A code with no errno behind it, or another code than the one noted, is told by its
// message text and never by an earlier failure's errno.
TEST(SystemReason, ACodeWithoutItsErrnoIsToldByItsMessage) {
    HResultFromErrno(EROFS);
    EXPECT_EQ(SystemErrorBehind(HResultFromFileError(ERROR_DISK_FULL)), 0);
    EXPECT_EQ(SystemReasonText(E_FAIL), "Unspecified error");
    ForgetSystemError();
    EXPECT_EQ(SystemReasonText(E_ACCESSDENIED), "Access is denied.");
    EXPECT_EQ(SystemReasonText(HResultFromFileError(ERROR_ACCESS_DENIED)), "Access is denied.");
    NoteSystemError(1012, EISDIR);  // the registry's ERROR_CANTREAD for a hive that is a folder
    EXPECT_EQ(SystemReasonText(MakeHResult(0x800703F4)), "Is a directory");
}

}  // namespace
