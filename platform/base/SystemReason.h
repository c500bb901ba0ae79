#pragma once
// Why a file-system call failed, in the system's own words. An HRESULT keeps only the Windows
// code, which several errno values share (EACCES, EPERM, EISDIR and EROFS are all
// ERROR_ACCESS_DENIED; ENOSPC and EDQUOT ERROR_DISK_FULL; EMFILE and ENFILE
// ERROR_TOO_MANY_OPEN_FILES), so the errno that happened travels beside the code: the thread
// notes it when the code is made (WinErrorFromErrno does so for every code it makes), and
// the text of a failure that carries that code is the errno's own.
#include <string>
#include <string_view>

#include "platform/base/Export.h"
#include "platform/base/HResult.h"

// Notes err as the cause of the failure with Windows code winError that this thread is about
// to report; for a code made another way than by WinErrorFromErrno (a registry hive that is
// a folder: ERROR_CANTREAD, because of EISDIR).
VORA_EXPORT void NoteSystemError(DWORD winError, int err);

// Drops the note, so that a call's failure is never explained by an earlier one's errno.
VORA_EXPORT void ForgetSystemError();

// The errno noted on this thread for hr's Windows code (hr as 0x8008xxxx, or 0x8007xxxx as
// the registry's codes reach a caller), or 0 when the last note was for another code or there
// is none.
VORA_EXPORT int SystemErrorBehind(HRESULT hr);

// The system's message text for the code alone ("Access is denied."), or "Error 0x80041234"
// for a code the message table does not hold.
VORA_EXPORT std::string SystemMessageText(HRESULT hr);

// The reason of a failure with code hr: the text of the errno behind it ("Read-only file
// system"), else the message text of the code alone.
VORA_EXPORT std::string SystemReasonText(HRESULT hr);
