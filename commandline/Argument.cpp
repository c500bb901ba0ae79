/*
 * Holds what every argument kind shares: its names, its help text and a bit set for presence and
 * case sensitivity. The parser calls MatchesName to pick the argument for a token and SetPresent
 * after taking it; derived kinds build their synopsis and help lines through FormatUsage and
 * FormatHelp.
 */
#include "commandline/Argument.h"

#include <stdexcept>

#include "platform/text/AsciiCase.h"

Argument::Argument(std::vector<std::string> names, std::string helpText)
    : names_(std::move(names)), helpText_(std::move(helpText)) {
    // The first name is the one GetName and the help line show, so it must exist and be non-empty.
    if (names_.empty() || names_.front().empty()) {
        throw std::invalid_argument("an argument needs a name");
    }
}

bool Argument::MatchesName(std::string_view name) const {
    const bool caseSensitive = (flags_ & kCaseSensitive) != 0;
    for (const std::string& own : names_) {
        // The first matching name decides; for example "HELP" matches "help" unless
        // SetCaseSensitive(true) was called.
        if (caseSensitive ? own == name : vora::text::EqualsIgnoreCaseAscii(own, name)) {
            return true;
        }
    }
    return false;
}

void Argument::SetPresent(bool present) {
    flags_ = present ? (flags_ | kPresent) : (flags_ & ~uint32_t{kPresent});
}

void Argument::AddName(std::string name) {
    if (name.empty()) {
        throw std::invalid_argument("an argument name cannot be empty");
    }
    names_.push_back(std::move(name));
}

void Argument::SetCaseSensitive(bool caseSensitive) {
    flags_ = caseSensitive ? (flags_ | kCaseSensitive) : (flags_ & ~uint32_t{kCaseSensitive});
}

std::string Argument::FormatUsage(std::string_view prefix, std::string_view valueName) const {
    std::string usage = "[";
    usage += prefix;
    for (size_t i = 0; i < names_.size(); ++i) {
        if (i != 0) {
            usage += '|';
        }
        usage += names_[i];
    }
    if (!valueName.empty()) {
        usage += " <";
        usage += valueName;
        usage += '>';
    }
    usage += ']';
    return usage;
}

std::string Argument::FormatHelp(std::string_view valueName, std::string_view prefix) const {
    if (helpText_.empty()) {
        return {};
    }
    std::string line(prefix);
    line += names_.front();
    if (!prefix.empty() && !valueName.empty()) {
        line += " <";
        line += valueName;
        line += '>';
    }
    // Example: prefix "/", names {"v", "version"} and no value name give "/v", two characters, so
    // two tabs precede the help text.
    line += line.size() >= 8 ? "\t" : "\t\t";
    line += helpText_;
    return line;
}
