/*
 * Turns an errno into a Windows error code by a linear search of a small table, passing the code
 * and the errno to NoteSystemError, and prints an HRESULT as hex text.
 */
#include "platform/base/HResult.h"

#include <cerrno>
#include <cstdio>

#include "platform/base/SystemReason.h"

namespace {

struct ErrnoRow {
    int error;
    DWORD winError;
};

// Several errors share a code: the errno that happened is noted beside it.
constexpr ErrnoRow kErrnoTable[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},      {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES}, {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},       {EPERM, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},       {EROFS, ERROR_ACCESS_DENIED},
    {ENOSPC, ERROR_DISK_FULL},           {EDQUOT, ERROR_DISK_FULL},
    {EFBIG, ERROR_FILE_TOO_LARGE},
};

}  // namespace

DWORD WinErrorFromErrno(int err) {
    // Any errno the table lacks, zero included, yields ERROR_GEN_FAILURE.
    DWORD code = ERROR_GEN_FAILURE;
    for (const ErrnoRow& row : kErrnoTable) {
        if (row.error == err) {
            code = row.winError;
            break;
        }
    }
    NoteSystemError(code, err);
    return code;
}

std::string FormatHResult(HRESULT hr) {
    char text[16];
    // The cast prints negative failure codes as eight hex digits; "0x" plus eight digits and the
    // terminator fill 11 of the 16 bytes.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}
