#pragma once
// How the value types of the numeric tracks are drawn and compared: every member draws in
// 32-bit signed integers; a double is truncated toward zero first, and a double that has no
// such value (NaN, infinite, out of range) is a gap.
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/base/WinTypes.h"

namespace vora::store {

template <class T>
struct NumericValue {
    static std::optional<LONG> Drawn(T v) { return static_cast<LONG>(v); }
    // The pen-up test of drawing.
    static bool IsPenUpDrawn(T v, T penUp) { return v == penUp; }
};

template <>
struct NumericValue<double> {
    static std::optional<LONG> Drawn(double v) {
        if (!std::isfinite(v))
            return std::nullopt;
        double t = std::trunc(v);
        if (t < static_cast<double>(INT32_MIN) || t > static_cast<double>(INT32_MAX))
            return std::nullopt;
        return static_cast<LONG>(t);
    }
    // The truncated value against the pen-up value (0.4 is a gap when pen-up is 0.0).
    static bool IsPenUpDrawn(double v, double penUp) {
        std::optional<LONG> d = Drawn(v);
        return !d || static_cast<double>(*d) == penUp;
    }
};

// The pen-up test of hover texts compares the exact value for every member.
template <class T>
bool IsPenUpExact(T v, T penUp) {
    return v == penUp;
}

}  // namespace vora::store
