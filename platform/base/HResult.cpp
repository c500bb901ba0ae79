#include "platform/base/HResult.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct ErrnoRow {
    int error;
    DWORD winError;
};

// Where several errors share a code, the first one names it.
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
    for (const ErrnoRow& row : kErrnoTable) {
        if (row.error == err) {
            return row.winError;
        }
    }
    return ERROR_GEN_FAILURE;
}

std::string SystemReasonText(HRESULT hr) {
    const uint32_t facility = static_cast<uint32_t>(hr) & 0xFFFF0000u;
    if (facility != 0x80070000u && facility != 0x80080000u) {
        return {};
    }
    const DWORD winError = static_cast<uint32_t>(hr) & 0xFFFFu;
    for (const ErrnoRow& row : kErrnoTable) {
        if (row.winError == winError) {
            return std::strerror(row.error);
        }
    }
    return {};
}

std::string FormatHResult(HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}
