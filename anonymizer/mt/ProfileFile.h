#pragma once
// Reads one integer from an INI-style profile file: "[Section]" lines and "key=value"
// lines, names compared without regard to ASCII case, blanks around names and values
// ignored. The value's leading decimal digits (after an optional sign) are the number; a
// value without digits is 0. A missing file, section or key gives `defaultValue`.
#include <string>

int ReadProfileInt(const std::string& path, const std::string& section, const std::string& key,
                   int defaultValue);
