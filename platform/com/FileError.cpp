/*
 * Maps POSIX errno values from file operations to Win32 error codes; any unlisted value becomes
 * ERROR_GEN_FAILURE.
 */
#include <cerrno>

#include "platform/com/HResult.h"

DWORD WinErrorFromErrno(int err) {
    switch (err) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case EACCES:
        case EPERM:
        case EISDIR: return ERROR_ACCESS_DENIED;
        default: return ERROR_GEN_FAILURE;
    }
}
