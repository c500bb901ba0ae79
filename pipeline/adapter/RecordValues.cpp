/*
 * Formats the low 48 bits of an id as six uppercase hex bytes joined by hyphens, high byte first;
 * text holds 17 characters plus the terminator.
 */
#include "pipeline/adapter/RecordValues.h"

#include <cstdio>

namespace vora::adapter {

std::string FormatEthernetId(LONGLONG id) {
    auto v = static_cast<ULONGLONG>(id);
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", unsigned(v >> 40 & 0xFF),
                  unsigned(v >> 32 & 0xFF), unsigned(v >> 24 & 0xFF), unsigned(v >> 16 & 0xFF),
                  unsigned(v >> 8 & 0xFF), unsigned(v & 0xFF));
    return text;
}

}  // namespace vora::adapter
