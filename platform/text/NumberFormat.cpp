/*
 * Wraps std::to_chars and std::from_chars, which ignore the locale, so they return text and
 * optionals. Each Format function writes into one stack buffer, and both Parse functions accept
 * only a text that from_chars consumes entirely.
 */
#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <charconv>

namespace vora::text {

namespace {

// Enough for any double in fixed notation (309 integer digits) with the decimals we
// allow, and for any general form.
constexpr int kMaxPrecision = 100;
constexpr size_t kBufferSize = 512;

template <typename... Args>
std::string ToChars(Args... args) {
    char buffer[kBufferSize];
    // args... passes the format and precision through, so one helper serves every to_chars
    // overload the Format functions use.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, args...);
    if (ec != std::errc())
        return std::string();  // cannot happen with the sizes above
    return std::string(buffer, end);
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // ptr != end rejects trailing characters, as in "0,25" where parsing stops at the comma; a
    // value out of range sets ec and also gives nullopt.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::string FormatInteger(int64_t value) {
    return ToChars(value);
}

std::string FormatUnsigned(uint64_t value) {
    return ToChars(value);
}

std::string FormatDouble(double value) {
    return ToChars(value);
}

std::string FormatDoubleGeneral(double value, int significantDigits) {
    // Clamping to 1..100 keeps the output within the buffer and matches printf taking a precision
    // of 0 as 1.
    return ToChars(value, std::chars_format::general,
                   std::clamp(significantDigits, 1, kMaxPrecision));
}

std::string FormatDoubleFixed(double value, int decimals) {
    return ToChars(value, std::chars_format::fixed, std::clamp(decimals, 0, kMaxPrecision));
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    return ParseWhole<int64_t>(text);
}

}  // namespace vora::text
