#pragma once
// An argument that takes exactly one value, read and written by the value policy ValueT;
// it may carry a default, which makes it optional.
#include <string>

#include "commandline/Argument.h"
#include "commandline/CommandLineText.h"

template <typename ValueT>
class ValueArg : public Argument {
  public:
    ValueArg(std::vector<std::string> names, std::string helpText, std::string valueName)
        : Argument(std::move(names), std::move(helpText)), valueName_(std::move(valueName)) {}

    // Stores the default and, while no value was given, takes it as the value.
    void SetDefault(std::string text) {
        defaultText_ = std::move(text);
        if (!IsPresent()) {
            value_ = defaultText_;
        }
        hasDefault_ = true;
    }
    const std::string& Value() const { return value_; }

    std::string GetValueText(std::string_view prefix, bool includeDefaults) const override {
        const bool show = IsPresent() ? (includeDefaults || (hasDefault_ && defaultText_ != value_))
                                      : (includeDefaults && hasDefault_);
        const std::string& text = IsPresent() ? value_ : defaultText_;
        if (!show || text.empty()) {
            return {};
        }
        std::string shown;
        if (!prefix.empty()) {
            shown = std::string(prefix) + GetName() + " ";
        }
        return shown + QuoteIfNeeded(text, " \t\r\n", false);
    }
    bool IsSatisfied() const override { return hasDefault_ || IsPresent(); }
    bool TakesValue() const override { return true; }
    bool CanAcceptValue() const override { return !IsPresent(); }
    bool SetValue(std::string_view value, const std::filesystem::path& baseDirectory) override {
        value_ = ValueT::Read(value, baseDirectory);
        return true;
    }
    // Bracketed (optional) only when a default stands in for a missing value.
    std::string GetUsage(std::string_view prefix) const override {
        const std::string usage =
            FormatUsage(prefix, prefix.empty() ? std::string_view{} : valueName_);
        return hasDefault_ ? usage : usage.substr(1, usage.size() - 2);
    }
    std::string GetHelp(std::string_view prefix) const override {
        return FormatHelp(valueName_, prefix);
    }

  private:
    std::string valueName_;
    bool hasDefault_ = false;
    std::string defaultText_;
    std::string value_;
};
