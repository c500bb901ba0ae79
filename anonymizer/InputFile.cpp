/*
 * Reads a recording through one buffer of kBufferSize bytes. Read and ReadByte copy out of the
 * buffer and call Fill when it is empty. Ensure and Data let a caller look at up to n bytes in
 * place, with Refill moving the leftovers to the front and reading behind them. A failed read sets
 * failed_ and the end of the file sets atEnd_; both stay set until Seek, which also empties the
 * buffer.
 */
#include "anonymizer/InputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "format/RecordingFileSize.h"
#include "platform/posix/OutsideFile.h"

InputFile::~InputFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool InputFile::Open(const std::string& path) {
    // A second Open on an open file fails with EBUSY, and an empty path fails with ENOENT; in both
    // cases an open file stays as it was.
    if (fd_ >= 0 || path.empty()) {
        openError_ = fd_ >= 0 ? EBUSY : ENOENT;
        return false;
    }
    // A recording is only ever a regular file: anything else is refused without waiting.
    OutsideFile file = OpenOutsideFile(path, kMaxRecordingFileSize);
    switch (file.status) {
        case OutsideFile::Status::kOpened:
            fd_ = file.fd.release();
            // The buffer is allocated only once a file has been opened.
            buffer_.resize(InputFile::kBufferSize);
            return true;
        case OutsideFile::Status::kNotAFile:
            openError_ = kNotAFile;
            return false;
        case OutsideFile::Status::kTooLarge:
            openError_ = EFBIG;
            return false;
        default:
            openError_ = file.error;
            return false;
    }
}

bool InputFile::Fill() {
    if (fd_ < 0 || failed_) {
        return false;
    }
    for (;;) {
        const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failed_ = true;
            return false;
        }
        if (got == 0) {
            atEnd_ = true;
            return false;
        }
        pos_ = 0;
        end_ = static_cast<size_t>(got);
        // offset_ counts the bytes read from the file, so Position subtracts whatever is still
        // buffered.
        offset_ += end_;
        return true;
    }
}

size_t InputFile::Refill(size_t n) {
    // Keep the unread bytes, moved to the front, and read behind them.
    const size_t kept = end_ - pos_;
    // For example, pos 100, end 130 and n 50 move 30 bytes to the front, then read until at least
    // 50 are buffered or the file ends or fails.
    std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
    pos_ = 0;
    end_ = kept;
    while (end_ < n && fd_ >= 0 && !failed_ && !atEnd_) {
        const ssize_t got = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failed_ = true;
        } else if (got == 0) {
            atEnd_ = true;
        } else {
            end_ += static_cast<size_t>(got);
            offset_ += static_cast<size_t>(got);
        }
    }
    return std::min(n, end_);
}

size_t InputFile::Read(void* data, size_t size) {
    char* out = static_cast<char*>(data);
    size_t done = 0;
    while (done < size) {
        if (pos_ == end_ && !Fill()) {
            break;
        }
        const size_t step = std::min(size - done, end_ - pos_);
        std::memcpy(out + done, buffer_.data() + pos_, step);
        pos_ += step;
        done += step;
    }
    return done;
}

bool InputFile::Seek(uint64_t position) {
    if (fd_ < 0 || lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) {
        return false;
    }
    pos_ = end_ = 0;
    offset_ = position;
    atEnd_ = failed_ = false;
    return true;
}

bool InputFile::Size(uint64_t& size) const {
    struct stat info {};
    if (fd_ < 0 || fstat(fd_, &info) != 0) {
        return false;
    }
    size = static_cast<uint64_t>(info.st_size);
    return true;
}
