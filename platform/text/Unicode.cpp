/*
 * Converts between UTF-8, UTF-16 strings and UTF-16LE bytes one code point at a time: DecodeUtf8
 * or DecodeUtf16 reads it, giving U+FFFD for malformed input, and AppendUtf8 or AppendUtf16 writes
 * it. The helpers take the appender or a unit reader as a function, so these forms share one loop.
 */
#include "platform/text/Unicode.h"

namespace vora::text {

namespace {

bool IsSurrogate(char32_t cp) {
    return cp >= 0xD800 && cp <= 0xDFFF;
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Decodes one UTF-16 unit sequence starting at units[i]; advances i.
template <typename NextUnit>
char32_t DecodeUtf16(size_t count, size_t& i, NextUnit unitAt) {
    char16_t u = unitAt(i++);
    if (u < 0xD800 || u > 0xDFFF)
        return u;
    // A high surrogate needs a low one next. A lone low surrogate, a high one at the end, or a
    // high one followed by a non-low unit gives U+FFFD, and i has moved past only the first unit.
    if (u <= 0xDBFF && i < count) {
        char16_t low = unitAt(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            ++i;
            // For example, D83D DE00 gives (0x3D << 10) + 0x200 + 0x10000 = 0x1F600.
            return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
        }
    }
    return kReplacementCharacter;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        // Its only input comes from DecodeUtf8, which never yields a surrogate or a value above
        // U+10FFFF, so the pair is always valid.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

template <typename Out, typename Append>
Out DecodeAllUtf8(std::string_view s, Append append) {
    Out out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();)
        append(out, DecodeUtf8(s, pos));
    return out;
}

template <typename UnitAt>
std::string Utf16UnitsToUtf8(size_t count, UnitAt unitAt) {
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count;)
        AppendUtf8(out, DecodeUtf16(count, i, unitAt));
    return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (IsSurrogate(cp) || cp > 0x10FFFF)
        cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos++);
    if (lead < 0x80)
        return lead;

    int trailing;
    char32_t cp;
    // The bounds of the first continuation byte exclude overlong forms and surrogates.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        cp = lead & 0x0F;
        // E0 followed by a byte below A0 would encode a value under 0x800 in three bytes, and ED
        // followed by a byte above 9F would reach D800-DFFF.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        cp = lead & 0x07;
        // F0 followed by a byte below 90 would be overlong, and F4 followed by a byte above 8F
        // would exceed U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        // Leads 80-C1 and F5-FF are a stray continuation, an overlong two-byte start or beyond
        // Unicode; only that one byte is consumed.
        return kReplacementCharacter;
    }
    for (int k = 0; k < trailing; ++k) {
        // pos advances only past accepted bytes, so a bad or missing continuation is left for the
        // next call: E2 41 gives U+FFFD and then 'A'.
        if (pos >= s.size())
            return kReplacementCharacter;
        const unsigned char b = byte(pos);
        if (k == 0 ? (b < low || b > high) : !IsContinuation(b))
            return kReplacementCharacter;
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    return cp;
}

std::string SanitizeUtf8(std::string_view s) {
    return DecodeAllUtf8<std::string>(s,
                                      [](std::string& out, char32_t cp) { AppendUtf8(out, cp); });
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    return DecodeAllUtf8<std::u16string>(utf8, AppendUtf16);
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    return Utf16UnitsToUtf8(utf16.size(), [&](size_t k) { return utf16[k]; });
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    // bytes.size() / 2 drops an odd last byte from the unit count; that byte is reported
    // afterwards.
    std::string out = Utf16UnitsToUtf8(bytes.size() / 2, [&](size_t k) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    });
    if (bytes.size() % 2 != 0)
        AppendUtf8(out, kReplacementCharacter);
    return out;
}

std::string Utf8ToUtf16Le(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    // Each unit is written low byte first, the little-endian order that Utf16LeToUtf8 reads back.
    for (char16_t u : Utf8ToUtf16(utf8)) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

}  // namespace vora::text
