#pragma once
// The ring buffer that a pushed recording file passes through. Byte k of the stream lies at
// storage[k mod Capacity]; the counters only grow, so the read counter is also the file
// offset of the next unread byte. Everything from the saved read position on stays
// buffered until the reader saves a later position, which lets a reader take a record
// only once all its bytes are present and otherwise resume at its start after the next
// push.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace vora::parser {

template <size_t Capacity, class Counter = int64_t>
class CircularBuffer {
    static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0,
                  "the capacity is a power of two");
    static_assert(std::is_signed_v<Counter> && sizeof(Counter) >= 8);

  public:
    // Thrown by Write when the bytes do not fit; nothing is written then.
    struct BufferOverflowException {};

    static constexpr size_t kCapacity = Capacity;

    CircularBuffer() : storage_(Capacity) {}

    // Free space: what is not held from the saved position on.
    size_t FreeSpace() const { return Capacity - static_cast<size_t>(written_ - saved_); }

    void Write(const uint8_t* bytes, size_t count) {
        if (count > FreeSpace())
            throw BufferOverflowException{};
        if (count == 0)
            return;
        const size_t at = Index(written_);
        const size_t first = std::min(count, Capacity - at);
        std::memcpy(storage_.data() + at, bytes, first);
        std::memcpy(storage_.data(), bytes + first, count - first);
        written_ += static_cast<Counter>(count);
    }

    size_t Available() const { return static_cast<size_t>(written_ - read_); }
    Counter ReadCount() const { return read_; }
    Counter WriteCount() const { return written_; }

    void SaveReadPosition() { saved_ = read_; }
    void RestoreReadPosition() { read_ = saved_; }

    // Byte `offset` after the read position; the caller checked Available.
    uint8_t PeekByte(size_t offset) const { return storage_[Index(read_ + Counter(offset))]; }

    // Copies n bytes from `offset` after the read position without consuming them; the
    // caller checked Available.
    void Peek(size_t offset, uint8_t* out, size_t n) const {
        if (n == 0)
            return;
        const size_t at = Index(read_ + Counter(offset));
        const size_t first = std::min(n, Capacity - at);
        std::memcpy(out, storage_.data() + at, first);
        std::memcpy(out + first, storage_.data(), n - first);
    }

    // The n bytes at the read position as one contiguous run: a view into the storage
    // when they do not wrap, else copied into `scratch` (at least n bytes). The caller
    // checked Available; nothing is consumed.
    const uint8_t* View(size_t n, uint8_t* scratch) const {
        const size_t at = Index(read_);
        if (at + n <= Capacity)
            return storage_.data() + at;
        Peek(0, scratch, n);
        return scratch;
    }

    void Skip(size_t n) { read_ += static_cast<Counter>(n); }

    // Reads n bytes; false, reading nothing, when fewer are present.
    bool Read(uint8_t* out, size_t n) {
        if (Available() < n)
            return false;
        Peek(0, out, n);
        Skip(n);
        return true;
    }

    // Appends n bytes to `out`; n == 0 always succeeds; false, reading nothing, when fewer
    // than n are present.
    bool ReadBytes(size_t n, std::vector<uint8_t>& out) {
        if (n == 0)
            return true;
        if (Available() < n)
            return false;
        const size_t old = out.size();
        out.resize(old + n);
        Peek(0, out.data() + old, n);
        Skip(n);
        return true;
    }

  private:
    static size_t Index(Counter k) { return static_cast<size_t>(k) & (Capacity - 1); }

    std::vector<uint8_t> storage_;  // never reallocated
    Counter written_ = 0;
    Counter read_ = 0;
    Counter saved_ = 0;
};

}  // namespace vora::parser
