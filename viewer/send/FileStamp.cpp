/*
 * Copies the identity, size and both nanosecond times out of stat data; a failing stat of the
 * path, whatever its cause, gives no stamp.
 */
#include "viewer/send/FileStamp.h"

FileStamp StampOf(const struct stat& info) {
    return {info.st_dev,          info.st_ino,         info.st_size,        info.st_mtim.tv_sec,
            info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

std::optional<FileStamp> StampOfPath(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return StampOf(info);
}
