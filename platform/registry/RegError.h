#pragma once
// The Windows error codes the registry calls return, and their HRESULT form.
#include "platform/base/HResult.h"

constexpr DWORD ERROR_SUCCESS = 0;
// ERROR_FILE_NOT_FOUND (2): the key or value does not exist; nothing else uses it.
// ERROR_ACCESS_DENIED (5): the hive file or its directory may not be read or written.
// ERROR_PATH_NOT_FOUND (3), ERROR_DISK_FULL (112), ERROR_FILE_TOO_LARGE (223): a hive file
// could not be written for that reason (SaveHiveFile).
constexpr DWORD ERROR_INVALID_HANDLE = 6;       // the RegKey is not open
constexpr DWORD ERROR_INVALID_PARAMETER = 87;   // a malformed name or path, a null pointer
constexpr DWORD ERROR_BADDB = 1009;             // the hive file does not parse
constexpr DWORD ERROR_CANTREAD = 1012;          // the hive file could not be read
constexpr DWORD ERROR_CANTWRITE = 1013;         // the hive file could not be written
constexpr DWORD ERROR_KEY_DELETED = 1018;       // the opened key was deleted meanwhile
constexpr DWORD ERROR_UNSUPPORTED_TYPE = 1630;  // the value has another type than asked for

// The HRESULT of a Windows error code: 0x80070000 | code, and S_OK for ERROR_SUCCESS.
constexpr HRESULT HResultFromWin32(DWORD err) {
    return err == 0 ? S_OK : MakeHResult(0x80070000u | (err & 0xFFFFu));
}
