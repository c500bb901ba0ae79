#pragma once
// One version of one file: where it lives (device and inode) and what it was when it was
// looked at (size, and modification and change times to the nanosecond). Another file put in
// its place, or the same file written to since, has another stamp. The change time is the
// one a user cannot set back: a file overwritten with bytes of the same size and given its
// old modification time again still differs there (so does one whose mode or links changed
// since: it is refused as well, which errs on the safe side).
#include <sys/stat.h>

#include <optional>
#include <string>

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    time_t changedSeconds = 0;
    long changedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const struct stat& info);
// The stamp of the file `path` names now (links followed); nothing when there is none.
std::optional<FileStamp> StampOfPath(const std::string& path);
