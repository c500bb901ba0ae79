#pragma once
// Pure helpers for the text that goes into a document.
#include <string>
#include <string_view>

#include "platform/base/Export.h"

namespace vora::xml {

// The text as XML can carry it: ill-formed UTF-8 (each byte that starts no valid sequence,
// overlong forms, encoded surrogates, values above U+10FFFF) and code points XML forbids
// (C0 controls but tab, line feed and carriage return; U+FFFE; U+FFFF) become U+FFFD.
VORA_EXPORT std::string SanitizeXmlText(std::string_view utf8);

// An XML name without a colon (the name of an element or unprefixed attribute).
VORA_EXPORT bool IsXmlNcName(std::string_view name);

// Splits "prefix:local"; returns false unless both halves are names (no prefix: prefix
// empty and the whole is one name).
VORA_EXPORT bool SplitQualifiedName(std::string_view name, std::string_view* prefix,
                                    std::string_view* local);

}  // namespace vora::xml
