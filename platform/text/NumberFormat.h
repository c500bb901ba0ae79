#pragma once
// Numbers as text, independent of the process locale. Qt switches the process locale at
// start-up, after which printf("%g"), strtod and iostreams may write or expect "0,25";
// texts, XML and labels must always read "0.25". Use these instead.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Export.h"

namespace vora::text {

VORA_EXPORT std::string FormatInteger(int64_t value);
VORA_EXPORT std::string FormatUnsigned(uint64_t value);

// The shortest text that reads back as the same double: "0.25", "1e+20", "-0", "nan",
// "inf".
VORA_EXPORT std::string FormatDouble(double value);

// As printf "%.*g" in the C locale: at most `significantDigits` significant digits
// (taken as 1 below 1, as printf does), trailing zeros removed.
VORA_EXPORT std::string FormatDoubleGeneral(double value, int significantDigits);

// As printf "%.*f" in the C locale (`decimals` below 0 is taken as 0).
VORA_EXPORT std::string FormatDoubleFixed(double value, int decimals);

// The whole text as a number with "." as decimal point; nullopt for anything else
// (empty, blanks, trailing characters, "0,25", out of range for an integer).
VORA_EXPORT std::optional<double> ParseDouble(std::string_view text);
VORA_EXPORT std::optional<int64_t> ParseInteger(std::string_view text);

}  // namespace vora::text
