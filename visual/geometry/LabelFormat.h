#pragma once
// The text of a grid's value label: a printf-style format taking one double, which comes
// from the chart layout and is checked before use, written with "." as the decimal point
// whatever the process locale.
#include <string>

namespace vora::visual {

// Literal text, "%%" and exactly one floating conversion (f, F, e, E, g or G, with flags,
// a width and a precision of at most two digits each, no '*') are kept; anything else
// gives "%.0f".
std::string CheckedLabelFormat(const std::string& format);

// v * scale (v itself when scale is exactly 1.0) in a format CheckedLabelFormat accepted.
std::string FormatLabel(const std::string& checkedFormat, double v, double scale);

}  // namespace vora::visual
