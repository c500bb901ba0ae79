#pragma once
// The built-in single-byte code pages (1252 and 1250): a table for bytes 0x80-0xFF,
// bytes below 0x80 being ASCII.
#include <array>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace vora::text {

class SingleByteCodePage {
  public:
    using HighTable = std::array<char16_t, 128>;

    // The built-in page with that number, or nullptr.
    static const SingleByteCodePage* Find(UINT codePage);

    std::string ToUtf8(std::string_view bytes) const;
    std::string FromUtf8(std::string_view utf8, char defaultChar) const;

    char16_t CharacterOf(unsigned char byte) const {
        return byte < 0x80 ? char16_t(byte) : high_[byte - 0x80];
    }

  private:
    explicit constexpr SingleByteCodePage(const HighTable& high) : high_(high) {}

    const HighTable& high_;
};

}  // namespace vora::text
