#pragma once
// A recording file opened for reading only, read through a buffer. Reads tell a clean end
// of file from a read error, which the record loop must not confuse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class InputFile {
  public:
    // Holds the largest record of the format (id, u16 length, 65535 bytes) whole.
    static constexpr size_t kBufferSize = 1 << 17;

    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens a regular file; anything else (a folder, a FIFO, a device) is refused without
    // waiting.
    bool Open(const std::string& path);
    // Why the last Open failed: the system's error number, or kNotAFile.
    static constexpr int kNotAFile = -1;
    int OpenError() const { return openError_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Reads up to size bytes; fewer only at the end of the file or on an error.
    size_t Read(void* data, size_t size);
    bool ReadByte(uint8_t& byte) {
        if (pos_ < end_) {
            byte = static_cast<uint8_t>(buffer_[pos_++]);
            return true;
        }
        return Read(&byte, 1) == 1;
    }
    // Makes up to n bytes (n at most kBufferSize) readable at Data() without a copy; returns
    // how many are, fewer only at the end of the file or on an error. Skip consumes them.
    size_t Ensure(size_t n) { return end_ - pos_ >= n ? n : Refill(n); }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(buffer_.data()) + pos_; }
    void Skip(size_t n) { pos_ += n; }
    // How many bytes are readable at Data() without reading the file.
    size_t Buffered() const { return end_ - pos_; }

    // Set once a read met the end of the file / failed.
    bool AtEnd() const { return atEnd_; }
    bool Failed() const { return failed_; }

    uint64_t Position() const { return offset_ - (end_ - pos_); }
    bool Seek(uint64_t position);
    // The file's size, or false when it cannot be told.
    bool Size(uint64_t& size) const;

  private:
    bool Fill();
    size_t Refill(size_t n);

    int fd_ = -1;
    std::vector<char> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    uint64_t offset_ = 0;  // file offset just after the buffered bytes
    bool atEnd_ = false;
    bool failed_ = false;
    int openError_ = 0;
};
