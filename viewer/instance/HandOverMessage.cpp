/*
 * Encodes and decodes the hand-over message: a four-byte length, then a payload holding the
 * version, the count of texts and the length-prefixed texts. The working directory comes first,
 * then each argument. Every number is a little-endian 32-bit value. PayloadReader walks a byte
 * span and fails rather than read past its end. The length decodes separately, so it can be
 * checked before any payload is read.
 */
#include "viewer/instance/HandOverMessage.h"

#include <algorithm>

namespace {

// Writes the least significant byte first, so 0x01020304 becomes the bytes 04 03 02 01.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

class PayloadReader {
  public:
    explicit PayloadReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::optional<uint32_t> U32() {
        // offset_ never passes the span's size, so this subtraction cannot wrap.
        if (bytes_.size() - offset_ < 4) {
            return std::nullopt;
        }
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value |= static_cast<uint32_t>(bytes_[offset_ + i]) << (8 * i);
        }
        offset_ += 4;
        return value;
    }
    std::optional<std::string> Text() {
        const std::optional<uint32_t> length = U32();
        if (!length || bytes_.size() - offset_ < *length) {
            return std::nullopt;
        }
        const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(offset_);
        const auto end = begin + static_cast<std::ptrdiff_t>(*length);
        // A text containing a zero byte is refused.
        if (std::find(begin, end, 0) != end) {
            return std::nullopt;
        }
        offset_ += *length;
        return std::string(begin, end);
    }
    bool AtEnd() const { return offset_ == bytes_.size(); }
    size_t Left() const { return bytes_.size() - offset_; }

  private:
    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

}  // namespace

// This is 8 bytes for the version and count, plus each text's four length bytes and its content.
// The message's own four-byte length prefix is not included.
size_t HandOverPayloadSize(const HandOver& handOver) {
    size_t size = 8 + 4 + handOver.workingDirectory.size();
    for (const std::string& argument : handOver.arguments) {
        size += 4 + argument.size();
    }
    return size;
}

std::optional<std::string> EncodeHandOver(const HandOver& handOver) {
    std::string payload;
    PutU32(payload, kHandOverVersion);
    // The count includes the working directory as well as the arguments.
    PutU32(payload, static_cast<uint32_t>(handOver.arguments.size() + 1));
    const auto putText = [&payload](const std::string& text) {
        // Each text and the payload built so far are checked against the limit before appending,
        // so the cast to uint32_t cannot truncate; the whole payload is checked again once it is
        // complete.
        if (text.size() > kMaxHandOverPayload || payload.size() > kMaxHandOverPayload) {
            return false;
        }
        PutU32(payload, static_cast<uint32_t>(text.size()));
        payload += text;
        return true;
    };
    if (!putText(handOver.workingDirectory)) {
        return std::nullopt;
    }
    for (const std::string& argument : handOver.arguments) {
        if (!putText(argument)) {
            return std::nullopt;
        }
    }
    if (payload.size() > kMaxHandOverPayload) {
        return std::nullopt;
    }
    std::string message;
    PutU32(message, static_cast<uint32_t>(payload.size()));
    return message + payload;
}

std::optional<uint32_t> DecodeHandOverLength(std::span<const uint8_t, kHandOverLengthBytes> bytes) {
    PayloadReader reader(bytes);
    const std::optional<uint32_t> length = reader.U32();
    // A length above the limit is refused before any of the payload is read.
    if (!length || *length > kMaxHandOverPayload) {
        return std::nullopt;
    }
    return length;
}

std::optional<HandOver> DecodeHandOverPayload(std::span<const uint8_t> payload) {
    if (payload.size() > kMaxHandOverPayload) {
        return std::nullopt;
    }
    PayloadReader reader(payload);
    const std::optional<uint32_t> version = reader.U32();
    const std::optional<uint32_t> count = reader.U32();
    // Every text takes at least its four length bytes: a count beyond that is a lie.
    if (version != kHandOverVersion || !count || *count == 0 || *count > reader.Left() / 4) {
        return std::nullopt;
    }
    HandOver handOver;
    for (uint32_t i = 0; i < *count; ++i) {
        std::optional<std::string> text = reader.Text();
        if (!text) {
            return std::nullopt;
        }
        if (i == 0) {
            handOver.workingDirectory = std::move(*text);
        } else {
            handOver.arguments.push_back(std::move(*text));
        }
    }
    // Bytes left after the last text, or a working directory that does not start with '/', reject
    // the whole message.
    if (!reader.AtEnd() || handOver.workingDirectory.empty() ||
        handOver.workingDirectory.front() != '/') {
        return std::nullopt;
    }
    return handOver;
}
