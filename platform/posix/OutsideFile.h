#pragma once
// Files named from outside the program (recordings, argument files, registry hives) are
// opened here and nowhere else. The name is opened once and without waiting: a FIFO or a
// device put where a file was expected would otherwise hold the caller until some other
// process acts. Everything after the open is decided on the open descriptor, so what is
// checked is what is read, even when the name was swapped after the caller last looked.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/posix/UniqueFd.h"

struct OutsideFile {
    enum class Status {
        kOpened,    // fd is open for (blocking) reads, info describes it
        kNotFound,  // no such file or folder (error holds errno)
        kNotAFile,  // a folder, FIFO, socket or device
        kTooLarge,  // larger than the caller's cap
        kFailed,    // the open or fstat failed otherwise (error holds errno)
    };

    Status status = Status::kFailed;
    int error = 0;
    UniqueFd fd{-1};
    struct stat info {};
    uint64_t maxSize = 0;

    bool IsOpen() const { return status == Status::kOpened; }
};

// Opens `path` for reading when it names a regular file of at most `maxSize` bytes.
OutsideFile OpenOutsideFile(const std::string& path, uint64_t maxSize);

// Reads the opened file from where it stands to its end. A file that grew past its cap
// since the open gives false with status kTooLarge, a failed read false with status
// kFailed and errno in error.
bool ReadOutsideFile(OutsideFile& file, std::string& bytes);

// Tests only: called with the path just before it is opened, to change what it names in
// the window between a caller's look at the name and the open. Null removes the hook.
void SetOutsideFileOpenHookForTests(std::function<void(const std::string&)> hook);
