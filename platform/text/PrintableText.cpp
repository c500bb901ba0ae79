#include "platform/text/PrintableText.h"

#include "platform/text/Unicode.h"

namespace vora::text {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

std::string PrintableText(std::string_view text) {
    static const std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const char32_t cp = DecodeUtf8(text, pos);
        const std::string_view bytes = text.substr(start, pos - start);
        const bool malformed = cp == kReplacementCharacter && bytes != kReplacement;
        if (cp == '\n') {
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
        } else {
            out += bytes;
        }
    }
    return out;
}

}  // namespace vora::text
