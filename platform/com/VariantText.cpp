#include "platform/com/VariantText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vora::com {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
constexpr LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d) {
    y -= m <= 2;
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

struct Civil {
    LONGLONG year;
    unsigned month;
    unsigned day;
};

constexpr Civil CivilFromDays(LONGLONG z) {
    z += 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const LONGLONG y = static_cast<LONGLONG>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// DATE 0 is 1899-12-30.
constexpr LONGLONG kEpochDays = DaysFromCivil(1899, 12, 30);

unsigned DaysInMonth(LONGLONG y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return kDays[m - 1];
}

// Reads an unsigned decimal of 1 to maxDigits digits.
std::optional<unsigned> ReadNumber(std::string_view s, size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits)
        return std::nullopt;
    unsigned v = 0;
    for (char c : s) {
        if (!IsDigit(c))
            return std::nullopt;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    return v;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

std::string FormatReal(double v, int significant) {
    if (v == 0)
        return "0";  // also -0
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, significant);
    std::string s(buf, res.ptr);
    for (char& c : s) {
        if (c == 'e')
            c = 'E';
    }
    return s;
}

std::string FormatCurrency(LONGLONG cy) {
    const bool negative = cy < 0;
    // Work in unsigned so that the most negative amount has a magnitude too.
    const ULONGLONG mag =
        negative ? ULONGLONG(0) - static_cast<ULONGLONG>(cy) : static_cast<ULONGLONG>(cy);
    std::string s = negative ? "-" : "";
    s += std::to_string(mag / 10000);
    ULONGLONG frac = mag % 10000;
    if (frac != 0) {
        std::string digits = std::to_string(frac + 10000).substr(1);
        while (digits.back() == '0')
            digits.pop_back();
        s += "." + digits;
    }
    return s;
}

std::optional<double> ParseReal(std::string_view text) {
    std::string_view s = Trim(text);
    std::string clean;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            clean += '-';
        ++i;
    }
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        clean += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        clean += s[i++];
        while (i < s.size() && IsDigit(s[i]))
            clean += s[i++], ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            clean += s[i++];
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            clean += s[i++], ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    double v = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives an infinity (the caller reports overflow); too small is zero.
        const bool huge = clean.find_first_of("eE") != std::string::npos &&
                          clean[clean.find_first_of("eE") + 1] != '-';
        if (!huge)
            return 0.0;
        return clean.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    if (res.ec != std::errc() || res.ptr != clean.data() + clean.size())
        return std::nullopt;
    return v;
}

std::optional<LONGLONG> ParseInteger(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return std::nullopt;
    LONGLONG v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<std::string> FormatDate(DATE d) {
    if (!(d >= kMinDate && d < kMaxDateExclusive))
        return std::nullopt;
    // The whole part is the day and the fraction's magnitude the time of day, also for
    // negative dates: -1.25 is 12/29/1899 6:00 AM.
    double whole = std::trunc(d);
    LONGLONG day = static_cast<LONGLONG>(whole);
    LONGLONG secs = std::llround(std::fabs(d - whole) * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        ++day;
    }
    Civil c = CivilFromDays(day + kEpochDays);
    if (c.year > 9999)
        return std::nullopt;
    const unsigned hour = static_cast<unsigned>(secs / 3600);
    const unsigned minute = static_cast<unsigned>(secs / 60 % 60);
    const unsigned second = static_cast<unsigned>(secs % 60);
    const unsigned hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%u/%u/%lld %u:%02u:%02u %s", c.month, c.day,
                  static_cast<long long>(c.year), hour12, minute, second, hour < 12 ? "AM" : "PM");
    return std::string(buf);
}

std::optional<DATE> ParseDate(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::string_view w : Split(Trim(text), ' ')) {
        if (!w.empty())
            words.push_back(w);
    }
    if (words.empty() || words.size() > 3)
        return std::nullopt;

    size_t next = 0;
    LONGLONG day = 0;  // days from 12/30/1899
    bool haveDate = false;
    if (words[0].find('/') != std::string_view::npos) {
        auto parts = Split(words[0], '/');
        if (parts.size() != 3)
            return std::nullopt;
        auto m = ReadNumber(parts[0], 2), dd = ReadNumber(parts[1], 2), y = ReadNumber(parts[2], 4);
        if (!m || !dd || !y || parts[2].size() < 3)
            return std::nullopt;
        if (*y < 100 || *m < 1 || *m > 12 || *dd < 1 || *dd > DaysInMonth(*y, *m))
            return std::nullopt;
        day = DaysFromCivil(*y, *m, *dd) - kEpochDays;
        haveDate = true;
        next = 1;
    }

    LONGLONG secs = 0;
    if (next < words.size()) {
        auto parts = Split(words[next], ':');
        if (parts.size() < 2 || parts.size() > 3)
            return std::nullopt;
        auto h = ReadNumber(parts[0], 2), mi = ReadNumber(parts[1], 2);
        auto se = parts.size() == 3 ? ReadNumber(parts[2], 2) : std::optional<unsigned>(0);
        if (!h || !mi || !se || parts[1].size() != 2 || (parts.size() == 3 && parts[2].size() != 2))
            return std::nullopt;
        if (*mi > 59 || *se > 59)
            return std::nullopt;
        unsigned hour = *h;
        if (next + 1 < words.size()) {
            const bool am = EqualsNoCase(words[next + 1], "AM");
            const bool pm = EqualsNoCase(words[next + 1], "PM");
            if ((!am && !pm) || hour < 1 || hour > 12)
                return std::nullopt;
            hour = hour % 12 + (pm ? 12 : 0);
            next += 2;
        } else {
            if (hour > 23)
                return std::nullopt;
            next += 1;
        }
        secs = static_cast<LONGLONG>(hour) * 3600 + *mi * 60 + *se;
    } else if (!haveDate) {
        return std::nullopt;
    }
    if (next != words.size())
        return std::nullopt;

    const double time = static_cast<double>(secs) / 86400.0;
    // Before 12/30/1899 the time of day counts away from zero, as the whole part does.
    return day < 0 ? static_cast<double>(day) - time : static_cast<double>(day) + time;
}

}  // namespace vora::com
