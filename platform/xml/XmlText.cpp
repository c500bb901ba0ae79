/*
 * Fits text and names to XML 1.0 rules before they go into a libxml2 tree.
 */
#include "platform/xml/XmlText.h"

#include <libxml/tree.h>

#include <cstdint>

#include "platform/text/Unicode.h"

namespace vora::xml {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool IsXmlChar(uint32_t c) {
    // For example, 0x0B (vertical tab) is refused here, and 0xFFFE passes 0xFFFD but stays below
    // 0x10000, so it is refused below.
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c <= 0xD7FF)
        return true;
    if (c < 0xE000)
        return false;  // surrogates
    if (c <= 0xFFFD)
        return true;
    return c >= 0x10000 && c <= 0x10FFFF;
}

}  // namespace

std::string SanitizeXmlText(std::string_view utf8) {
    std::string out;
    // This is only a lower bound: each replaced byte grows to three.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const char32_t cp = text::DecodeUtf8(utf8, i);
        const std::string_view sequence = utf8.substr(start, i - start);
        // DecodeUtf8 returns U+FFFD for bad input as well. A literal U+FFFD decodes from exactly
        // its own three bytes and is copied as it stands.
        if (cp == text::kReplacementCharacter && sequence != kReplacement) {
            // Ill-formed: no byte of the sequence starts a valid one on its own, so each
            // becomes one replacement.
            for (size_t k = 0; k < sequence.size(); ++k)
                out += kReplacement;
        } else if (!IsXmlChar(cp)) {
            out += kReplacement;
        } else {
            out.append(sequence);
        }
    }
    return out;
}

bool IsXmlNcName(std::string_view name) {
    // A NUL would end the C string early, so "a\0b" would be checked as just "a".
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return false;
    std::string z(name);
    return xmlValidateNCName(reinterpret_cast<const xmlChar*>(z.c_str()), 0) == 0;
}

bool SplitQualifiedName(std::string_view name, std::string_view* prefix, std::string_view* local) {
    // Splits at the first colon only. "a:b:c" gives local "b:c", which fails; ":x" gives an empty
    // prefix, which fails.
    size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        *prefix = {};
        *local = name;
        return IsXmlNcName(name);
    }
    *prefix = name.substr(0, colon);
    *local = name.substr(colon + 1);
    return IsXmlNcName(*prefix) && IsXmlNcName(*local);
}

}  // namespace vora::xml
