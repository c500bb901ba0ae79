#pragma once
// The locale-independent text forms of Variant conversions: numbers with "." and no
// grouping, dates as "M/D/YYYY h:mm:ss AM" in every locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

namespace vora::com {

// Spaces and tabs removed at both ends, as every text form here allows them.
VORA_EXPORT std::string_view TrimBlanks(std::string_view text);

// Up to `significant` significant digits, shortest form ("0.25", "3", "1E+20"); never a
// decimal comma, never "-0".
std::string FormatReal(double v, int significant);
// Currency (amount × 10000) with up to four decimals, trailing zeros dropped ("-1.5").
std::string FormatCurrency(LONGLONG cy);

// A number: optional blanks, sign, digits with an optional "." fraction, optional exponent,
// optional blanks. nullopt for anything else; an out-of-range exponent gives an infinity.
std::optional<double> ParseReal(std::string_view text);
// A whole number: optional blanks, sign, digits, optional blanks. nullopt for anything
// else (also when the value does not fit 64 bits: the caller then falls back to ParseReal).
std::optional<LONGLONG> ParseInteger(std::string_view text);
// The same for whole numbers from 0 to 2^64 - 1.
std::optional<ULONGLONG> ParseUnsigned(std::string_view text);

// DATE range of the calendar: 1 January 100 to 31 December 9999.
constexpr DATE kMinDate = -657434.0;
constexpr DATE kMaxDateExclusive = 2958466.0;

// "M/D/YYYY h:mm:ss AM" (12-hour clock, AM/PM), rounded to the nearest second; nullopt
// outside the calendar range or for NaN.
std::optional<std::string> FormatDate(DATE d);
// Reads "M/D/YYYY", "h:mm[:ss] [AM|PM]" or both separated by blanks (24-hour clock when AM/PM
// is absent; a time alone is on 12/30/1899). nullopt for anything else or an invalid day.
VORA_EXPORT std::optional<DATE> ParseDate(std::string_view text);

}  // namespace vora::com
