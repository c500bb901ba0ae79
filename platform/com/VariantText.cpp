/*
 * Converts numbers, currency amounts and dates to and from the text forms declared in the header.
 * Each parser first trims the text with TrimBlanks and then checks the whole grammar by hand. Only
 * text that passes reaches std::from_chars or the system date conversion. ReadNumber and Split
 * serve the date grammar. IsHuge settles whether an out-of-range real overflowed or underflowed.
 * FormatReal uppercases the exponent letter, and FormatCurrency splits the scaled integer into
 * whole and fractional digits. FormatDate prints a 12-hour clock with AM/PM, and ParseDate reads
 * it back or accepts a 24-hour time.
 */
#include "platform/com/VariantText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/text/AsciiCase.h"
#include "platform/text/NumberFormat.h"
#include "platform/time/OleDate.h"

namespace vora::com {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads an unsigned decimal of 1 to maxDigits digits.
std::optional<unsigned> ReadNumber(std::string_view s, size_t maxDigits) {
    // The digit limit also bounds the value, so it cannot overflow: at most 4 digits gives at most
    // 9999.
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

// Empty parts are kept: "1//2" gives three parts with an empty middle one, and "" gives a single
// empty part. The loop runs up to i == size so that the last part is flushed.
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

// For a number the double range cannot hold: whether it is too large rather than too small.
// The power of ten of its first non-zero digit decides, whatever mix of digits and
// exponent gives it ("1" and 400 zeros, or 500 zeros with "e-100", are both too large).
bool IsHuge(std::string_view number) {
    const size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return false;  // zero
    // Worked example: for "123.4e2" the point is at 3 and the first non-zero digit at 0, so power
    // = 3 - 0 - 1 = 2, plus the exponent 2 gives 4, which is huge. For "0.001e-400" the point is
    // at 1 and the digit at 4, so power = -3, and -3 - 400 = -403, which is tiny.
    long long power = first < point ? static_cast<long long>(point - first - 1)
                                    : -static_cast<long long>(first - point);
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        long long exponent = 0;
        if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec !=
            std::errc())
            exponent = std::numeric_limits<long long>::max() / 2;  // too many digits
        power += negative ? -exponent : exponent;
    }
    // from_chars already reported the value out of range, so a leading digit at power 0 or above
    // means overflow rather than underflow.
    return power >= 0;
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string FormatReal(double v, int significant) {
    // Zero compares equal to -0 as well, so neither value reaches the general formatter.
    if (v == 0)
        return "0";  // also -0
    std::string s = vora::text::FormatDoubleGeneral(v, significant);
    // The exponent letter is uppercased, so "1e+20" becomes "1E+20".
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
        // Adding 10000 pads the fraction to four digits. For an amount of 1, the fraction "10001"
        // becomes "0001", giving "0.0001". For -15000, the fraction "15000" becomes "5000",
        // trailing zeros are dropped to leave "5", and the result is "-1.5".
        std::string digits = std::to_string(frac + 10000).substr(1);
        while (digits.back() == '0')
            digits.pop_back();
        s += "." + digits;
    }
    return s;
}

std::optional<double> ParseReal(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    // clean copies only the accepted characters and leaves out a "+" sign, because std::from_chars
    // does not accept a leading "+".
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
    // digits counts both sides of the point, so "." and "-." are refused while ".5" and "5." are
    // accepted.
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            clean += s[i++];
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            clean += s[i++], ++expDigits;
        // An exponent letter needs at least one digit after it, so "1e" and "1e+" are refused.
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    double v = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives an infinity (the caller reports overflow); too small is zero.
        if (!IsHuge(clean))
            return 0.0;
        return clean.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    // from_chars must consume the whole of clean; anything else is not a number.
    if (res.ec != std::errc() || res.ptr != clean.data() + clean.size())
        return std::nullopt;
    return v;
}

namespace {

// Blanks around and one leading "+" removed; nullopt when nothing remains.
std::optional<std::string_view> IntegerDigits(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // A second "+" is refused here, so "++5" and a lone "+" give nullopt.
    if (s.empty() || s.front() == '+')
        return std::nullopt;
    return s;
}

}  // namespace

std::optional<LONGLONG> ParseInteger(std::string_view text) {
    auto s = IntegerDigits(text);
    if (!s)
        return std::nullopt;
    return vora::text::ParseInteger(*s);
}

std::optional<ULONGLONG> ParseUnsigned(std::string_view text) {
    auto s = IntegerDigits(text);
    // The "-" is refused up front, so "-0" is not accepted as an unsigned value either.
    if (!s || s->front() == '-')
        return std::nullopt;
    ULONGLONG v = 0;
    auto res = std::from_chars(s->data(), s->data() + s->size(), v);
    if (res.ec != std::errc() || res.ptr != s->data() + s->size())
        return std::nullopt;
    return v;
}

std::optional<std::string> FormatDate(DATE d) {
    SYSTEMTIME st;
    if (!VariantTimeToSystemTime(d, &st))
        return std::nullopt;
    // 0 becomes 12 AM, 12 becomes 12 PM and 13 becomes 1 PM.
    const unsigned hour12 = st.wHour % 12 == 0 ? 12 : st.wHour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%u/%u/%u %u:%02u:%02u %s", st.wMonth, st.wDay, st.wYear, hour12,
                  st.wMinute, st.wSecond, st.wHour < 12 ? "AM" : "PM");
    return std::string(buf);
}

std::optional<DATE> ParseDate(std::string_view text) {
    std::vector<std::string_view> words;
    // Empty words are dropped, so runs of spaces count as one separator. A tab inside the text is
    // not a separator and makes its word fail later.
    for (std::string_view w : Split(TrimBlanks(text), ' ')) {
        if (!w.empty())
            words.push_back(w);
    }
    if (words.empty() || words.size() > 3)
        return std::nullopt;

    // A time alone is on day 0 of the DATE scale.
    SYSTEMTIME st;
    st.wYear = 1899;
    st.wMonth = 12;
    st.wDay = 30;
    size_t next = 0;
    // A "/" marks the date word. A year of fewer than 3 digits is refused, so two-digit years are
    // not read.
    if (words[0].find('/') != std::string_view::npos) {
        auto parts = Split(words[0], '/');
        if (parts.size() != 3 || parts[2].size() < 3)
            return std::nullopt;
        auto m = ReadNumber(parts[0], 2), d = ReadNumber(parts[1], 2), y = ReadNumber(parts[2], 4);
        if (!m || !d || !y)
            return std::nullopt;
        st.wMonth = static_cast<WORD>(*m);
        st.wDay = static_cast<WORD>(*d);
        st.wYear = static_cast<WORD>(*y);
        next = 1;
    } else if (words.size() > 2) {
        return std::nullopt;
    }

    if (next < words.size()) {
        auto parts = Split(words[next], ':');
        if (parts.size() < 2 || parts.size() > 3)
            return std::nullopt;
        // Minutes and seconds must be exactly two digits; the hour may have one or two.
        if (parts[1].size() != 2 || (parts.size() == 3 && parts[2].size() != 2))
            return std::nullopt;
        auto h = ReadNumber(parts[0], 2), mi = ReadNumber(parts[1], 2);
        auto se = parts.size() == 3 ? ReadNumber(parts[2], 2) : std::optional<unsigned>(0);
        if (!h || !mi || !se)
            return std::nullopt;
        unsigned hour = *h;
        if (next + 1 < words.size()) {
            const bool am = vora::text::EqualsIgnoreCaseAscii(words[next + 1], "AM");
            const bool pm = vora::text::EqualsIgnoreCaseAscii(words[next + 1], "PM");
            if ((!am && !pm) || hour < 1 || hour > 12)
                return std::nullopt;
            // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13; hours outside 1 to 12 were
            // refused just above.
            hour = hour % 12 + (pm ? 12 : 0);
            next += 2;
        } else {
            next += 1;
        }
        st.wHour = static_cast<WORD>(hour);
        st.wMinute = static_cast<WORD>(*mi);
        st.wSecond = static_cast<WORD>(*se);
    }
    if (next != words.size())
        return std::nullopt;

    DATE date = 0;
    if (!SystemTimeToVariantTime(&st, &date))
        return std::nullopt;  // also checks the fields
    return date;
}

}  // namespace vora::com
