#include "pipeline/adapter/RecordValues.h"

#include <cstdio>
#include <limits>

namespace vora::adapter {

SHORT HeartRateFromInterval(SHORT rr) {
    if (rr == 0)
        return kHeartRatePenUp;
    double bpm = 60000.0 / rr + 0.5;
    if (bpm >= std::numeric_limits<SHORT>::max() + 1.0 ||
        bpm <= std::numeric_limits<SHORT>::min() - 1.0)
        return kHeartRatePenUp;
    return static_cast<SHORT>(static_cast<LONG>(bpm));
}

std::string FormatEthernetId(LONGLONG id) {
    auto v = static_cast<ULONGLONG>(id);
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", unsigned(v >> 40 & 0xFF),
                  unsigned(v >> 32 & 0xFF), unsigned(v >> 24 & 0xFF), unsigned(v >> 16 & 0xFF),
                  unsigned(v >> 8 & 0xFF), unsigned(v & 0xFF));
    return text;
}

}  // namespace vora::adapter
