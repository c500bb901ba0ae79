#include "platform/text/PrintableText.h"

#include "platform/text/Unicode.h"

namespace vora::text {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

void AppendCodePoint(std::string& out, char32_t cp) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        // Four digits suffice because only layout controls, all below U+2070, reach this function.
        out += kDigits[(cp >> shift) & 0xF];
    }
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// Characters that are invisible yet reorder or break the text around them.
bool IsLayoutControl(char32_t cp) {
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0x2028 || cp == 0x2029;
}

std::string Printable(std::string_view text, bool keepLines) {
    static const std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const char32_t cp = DecodeUtf8(text, pos);
        const std::string_view bytes = text.substr(start, pos - start);
        // DecodeUtf8 also returns U+FFFD for a well-formed EF BF BD, so a sequence counts as
        // malformed only when its bytes differ from that encoding.
        const bool malformed = cp == kReplacementCharacter && bytes != kReplacement;
        // With keepLines a backslash is kept, so an escape such as \n made earlier by
        // PrintableText is not doubled; \r is still escaped.
        if (keepLines && (cp == '\n' || cp == '\t' || cp == '\\')) {
            out += bytes;
        } else if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (cp == '\t') {
            out += "\\t";
        } else if (cp == '\\') {
            out += "\\\\";
        } else if (malformed || IsControl(cp)) {
            for (const char byte : bytes) {
                AppendHex(out, static_cast<unsigned char>(byte));
            }
        } else if (IsLayoutControl(cp)) {
            AppendCodePoint(out, cp);
        } else {
            out += bytes;
        }
    }
    return out;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    return Printable(text, false);
}

std::string PrintableMessage(std::string_view text) {
    return Printable(text, true);
}

}  // namespace vora::text
