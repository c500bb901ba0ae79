#pragma once
// The entries of a recording's setup-info text: name="value"; with an optional run of "*"
// after the "=" (an entry without one was changed from the monitor's default), a doubled
// double quote inside the value standing for one.
#include <string>
#include <string_view>
#include <vector>

namespace vora::adapter {

struct SetupField {
    std::string name;
    bool changed = false;  // no "*" after the "="
    std::string value;
    friend bool operator==(const SetupField&, const SetupField&) = default;
};

// Finds the entries from left to right, going on right after each one; text that does not
// form an entry is skipped. A name is one or more of A-Z a-z 0-9 "_" and blank; blanks and
// tabs in front of it are not part of it. The closing quote must be followed by ";" or the
// end of the text.
std::vector<SetupField> ParseSetupInfo(std::string_view text);

}  // namespace vora::adapter
