/*
 * Checks a label format and prints values through it. CheckedLabelFormat scans a printf-style
 * string and returns it only when it holds exactly one floating conversion; otherwise it returns
 * "%.0f". FormatLabel prints a scaled double with the checked string into a fixed buffer. It does
 * so under a thread-local "C" locale, so the decimal point does not follow the process locale.
 */
#include "visual/geometry/LabelFormat.h"

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace vora::visual {

namespace {

constexpr const char* kDefaultFormat = "%.0f";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips at most two digits; false when more follow.
bool SkipNumber(const std::string& f, size_t& i) {
    size_t n = 0;
    while (i < f.size() && IsDigit(f[i])) {
        ++i;
        // The count is checked after each step, so the third digit fails: "99" passes, "100" does
        // not.
        if (++n > 2)
            return false;
    }
    return true;
}

// The "C" locale for this thread while it lives.
class CLocaleScope {
  public:
    // uselocale changes only the calling thread. If newlocale fails, the thread keeps its locale
    // and the destructor has nothing to undo.
    CLocaleScope() : c_(newlocale(LC_ALL_MASK, "C", nullptr)) {
        if (c_)
            previous_ = uselocale(c_);
    }
    ~CLocaleScope() {
        if (c_) {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    locale_t c_;
    locale_t previous_ = nullptr;
};

}  // namespace

std::string CheckedLabelFormat(const std::string& format) {
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        ++i;
        // "%%" is a literal percent sign, not a conversion. A '%' at the very end falls through
        // and fails at the check for the conversion letter.
        if (i < format.size() && format[i] == '%')
            continue;
        // std::strchr also matches the terminating null, so the extra '\0' test keeps an embedded
        // NUL from passing as a flag.
        while (i < format.size() && std::strchr("-+ #0", format[i]) && format[i] != '\0')
            ++i;
        if (!SkipNumber(format, i))
            return kDefaultFormat;
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (!SkipNumber(format, i))
                return kDefaultFormat;
        }
        if (i >= format.size() || !std::strchr("fFeEgG", format[i]) || format[i] == '\0')
            return kDefaultFormat;
        ++conversions;
    }
    // Zero conversions (plain text or an empty string) or two (as in "%f/%f") give the default.
    // "%5.1f bpm" is kept as it is.
    return conversions == 1 ? format : kDefaultFormat;
}

std::string FormatLabel(const std::string& checkedFormat, double v, double scale) {
    const double value = scale == 1.0 ? v : v * scale;
    CLocaleScope c;
    char buffer[512];
    // The checked format holds one conversion of a double and nothing else printf reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::snprintf(buffer, sizeof buffer, checkedFormat.c_str(), value);
#pragma GCC diagnostic pop
    if (n < 0)
        return {};
    // snprintf returns the length it would have written. A width and precision of 99 on a value
    // near 1e308 exceed 512 bytes, so the copy is clamped to what was stored.
    return std::string(buffer, std::min<size_t>(size_t(n), sizeof buffer - 1));
}

}  // namespace vora::visual
