#include "platform/xml/XmlText.h"

#include <libxml/tree.h>

#include <cstdint>

namespace vora::xml {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool IsXmlChar(uint32_t c) {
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

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when it is ill-formed.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t* cp) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t min;
    if (b < 0x80) {
        *cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2, min = 0x80, *cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, min = 0x800, *cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, min = 0x10000, *cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        *cp = (*cp << 6) | (c & 0x3F);
    }
    if (*cp < min || *cp > 0x10FFFF || (*cp >= 0xD800 && *cp <= 0xDFFF))
        return 0;
    return len;
}

}  // namespace

std::string SanitizeXmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t cp = 0;
        size_t len = DecodeUtf8(utf8, i, &cp);
        if (len == 0) {
            out += kReplacement;
            ++i;
        } else if (!IsXmlChar(cp)) {
            out += kReplacement;
            i += len;
        } else {
            out.append(utf8.substr(i, len));
            i += len;
        }
    }
    return out;
}

bool IsXmlNcName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return false;
    std::string z(name);
    return xmlValidateNCName(reinterpret_cast<const xmlChar*>(z.c_str()), 0) == 0;
}

bool SplitQualifiedName(std::string_view name, std::string_view* prefix, std::string_view* local) {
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
