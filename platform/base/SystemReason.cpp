/*
 * Keeps, per thread, a note pairing a Windows error code with the errno that produced it, and
 * turns an HRESULT into the text of its reason. NoteSystemError sets the note and
 * ForgetSystemError clears it. SystemErrorBehind gives the noted errno only when it belongs to the
 * HRESULT's own code. SystemReasonText prefers that errno's strerror text and otherwise falls back
 * to SystemMessageText, which looks the code up in a fixed table or formats it as "Error 0x...".
 */
#include "platform/base/SystemReason.h"

#include <cstring>

namespace {

// The last noted failure of this thread. vora_base is one shared library, so a module and
// the program that called it share the note.
struct Noted {
    // Stored masked to 16 bits, the same form WinErrorOf extracts; 0 means no note.
    DWORD winError = 0;
    int error = 0;
};
// Thread-local, so one thread's failure never explains another's.
thread_local Noted t_noted;

// Only the 0x8007xxxx and 0x8008xxxx families carry a Windows code: 0x80080005 gives 5 and
// 0x800703F4 gives 1012, while E_FAIL (0x80004005) gives 0. E_ACCESSDENIED is 0x80070005, so it
// also yields 5.
DWORD WinErrorOf(HRESULT hr) {
    const uint32_t facility = static_cast<uint32_t>(hr) & 0xFFFF0000u;
    if (facility != 0x80070000u && facility != 0x80080000u) {
        return 0;
    }
    return static_cast<uint32_t>(hr) & 0xFFFFu;
}

struct MessageRow {
    HRESULT hr;
    const char* text;
};

// The system's own wording for each code, as its message table gives it.
constexpr MessageRow kMessages[] = {
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_ABORT, "Operation aborted"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_ACCESSDENIED, "Access is denied."},
    {E_OUTOFMEMORY, "Not enough storage is available to complete this operation."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {DISP_E_UNKNOWNINTERFACE, "Unknown interface."},
    {DISP_E_MEMBERNOTFOUND, "Member not found."},
    {DISP_E_PARAMNOTFOUND, "Parameter not found."},
    {DISP_E_TYPEMISMATCH, "Type mismatch."},
    {DISP_E_UNKNOWNNAME, "Unknown name."},
    {DISP_E_NONAMEDARGS, "No named arguments."},
    {DISP_E_BADVARTYPE, "Bad variable type."},
    {DISP_E_EXCEPTION, "Exception occurred."},
    {DISP_E_OVERFLOW, "Out of present range."},
    {DISP_E_BADINDEX, "Invalid index."},
    {DISP_E_BADPARAMCOUNT, "Invalid number of parameters."},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation (or class object is remote)"},
    {CLASS_E_CLASSNOTAVAILABLE, "ClassFactory cannot supply requested class"},
    {REGDB_E_READREGDB, "Could not read key from registry"},
    {REGDB_E_WRITEREGDB, "Could not write key to registry"},
    {REGDB_E_KEYMISSING, "Could not find the key in the registry"},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {CO_E_CLASSSTRING, "Invalid class string"},
    {CO_E_DLLNOTFOUND, "DLL for class not found"},
    {CO_E_ERRORINDLL, "Error in the DLL"},
    {STG_E_INVALIDFUNCTION, "Unable to perform requested operation."},
    {STG_E_INVALIDPOINTER, "Invalid pointer error."},
    {STG_E_WRITEFAULT, "A disk error occurred during a write operation."},
    {STG_E_READFAULT, "A disk error occurred during a read operation."},
    {STG_E_MEDIUMFULL, "There is insufficient disk space to complete operation."},
    // The registry's own failures of a hive file (ERROR_BADDB, ERROR_CANTREAD,
    // ERROR_CANTWRITE), as they reach a caller.
    {MakeHResult(0x800703F1), "The configuration registry database is corrupt."},
    {MakeHResult(0x800703F4), "The configuration registry key could not be read."},
    {MakeHResult(0x800703F5), "The configuration registry key could not be written."},
    // A file that cannot be opened or read, as a load reports it.
    {HResultFromFileError(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified."},
    {HResultFromFileError(ERROR_PATH_NOT_FOUND), "The system cannot find the path specified."},
    {HResultFromFileError(ERROR_TOO_MANY_OPEN_FILES), "The system cannot open the file."},
    {HResultFromFileError(ERROR_ACCESS_DENIED), "Access is denied."},
    {HResultFromFileError(ERROR_GEN_FAILURE),
     "A device attached to the system is not functioning."},
};

}  // namespace

// Masking lets a note for 1012 match 0x800703F4 as well as 0x800803F4.
void NoteSystemError(DWORD winError, int err) {
    t_noted = {winError & 0xFFFFu, err};
}

// The zeroed note never matches, because SystemErrorBehind requires a nonzero code.
void ForgetSystemError() {
    t_noted = {};
}

int SystemErrorBehind(HRESULT hr) {
    const DWORD winError = WinErrorOf(hr);
    // Both the facility and the noted code must agree; a note for 5 leaves ERROR_DISK_FULL (112)
    // with 0.
    return winError != 0 && winError == t_noted.winError ? t_noted.error : 0;
}

std::string SystemMessageText(HRESULT hr) {
    // A linear scan of the table; a code that is absent from it falls through to the formatted
    // number.
    for (const MessageRow& row : kMessages) {
        if (row.hr == hr) {
            return row.text;
        }
    }
    return "Error " + FormatHResult(hr);
}

std::string SystemReasonText(HRESULT hr) {
    // The errno's wording wins because the table's text is shared by every errno that maps to the
    // same code.
    if (const int err = SystemErrorBehind(hr); err != 0) {
        return std::strerror(err);
    }
    return SystemMessageText(hr);
}
