#pragma once
// Little-endian loads and stores for the recording-file format. Every number in a
// recording file is little-endian and unaligned, whatever the host does.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace vora::format {

inline uint16_t LoadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t LoadU64(const uint8_t* p) {
    return static_cast<uint64_t>(LoadU32(p)) | (static_cast<uint64_t>(LoadU32(p + 4)) << 32);
}
inline int16_t LoadS16(const uint8_t* p) {
    return static_cast<int16_t>(LoadU16(p));
}
inline int32_t LoadS32(const uint8_t* p) {
    return static_cast<int32_t>(LoadU32(p));
}

// Reads fields one after another from a span and refuses to step past its end: a field
// that does not fit leaves the reader unchanged and returns false.
class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Remaining() const { return bytes_.size() - pos_; }
    size_t Position() const { return pos_; }

    bool U8(uint8_t& v) {
        if (Remaining() < 1)
            return false;
        v = bytes_[pos_++];
        return true;
    }
    bool U16(uint16_t& v) { return Fixed<2>(v, LoadU16); }
    bool U32(uint32_t& v) { return Fixed<4>(v, LoadU32); }
    bool U64(uint64_t& v) { return Fixed<8>(v, LoadU64); }
    bool S16(int16_t& v) { return Fixed<2>(v, LoadS16); }
    bool S32(int32_t& v) { return Fixed<4>(v, LoadS32); }
    bool Bytes(size_t n, std::span<const uint8_t>& out) {
        if (Remaining() < n)
            return false;
        out = bytes_.subspan(pos_, n);
        pos_ += n;
        return true;
    }
    // A u16 byte count followed by that many bytes.
    bool U16Block(std::span<const uint8_t>& out) {
        const size_t start = pos_;
        uint16_t n = 0;
        if (!U16(n))
            return false;
        if (!Bytes(n, out)) {
            pos_ = start;
            return false;
        }
        return true;
    }

  private:
    template <size_t N, class T, class Load>
    bool Fixed(T& v, Load load) {
        if (Remaining() < N)
            return false;
        v = load(bytes_.data() + pos_);
        pos_ += N;
        return true;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// Appends little-endian fields to a byte vector.
class ByteWriter {
  public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

    ByteWriter& U8(uint8_t v) {
        out_.push_back(v);
        return *this;
    }
    ByteWriter& U16(uint16_t v) { return Le(v, 2); }
    ByteWriter& U32(uint32_t v) { return Le(v, 4); }
    ByteWriter& U64(uint64_t v) { return Le(v, 8); }
    ByteWriter& S16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
    ByteWriter& S32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
    ByteWriter& Bytes(std::span<const uint8_t> b) { return Append(b.data(), b.size()); }
    ByteWriter& Bytes(std::string_view s) {
        return Append(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }

  private:
    // resize + memcpy: vector::insert of a short range trips a false out-of-bounds warning
    // of the optimizer.
    ByteWriter& Append(const uint8_t* p, size_t n) {
        if (n == 0)
            return *this;
        const size_t old = out_.size();
        out_.resize(old + n);
        std::memcpy(out_.data() + old, p, n);
        return *this;
    }
    ByteWriter& Le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }

    std::vector<uint8_t>& out_;
};

}  // namespace vora::format
