/*
 * The parser gives each accepted token to SetValue, which stores it through ValueT::Read;
 * FindPositional and TakeToken stop feeding the argument once CanAcceptValue turns false, and
 * Parse fails when IsSatisfied is still false at the end.
 */
#pragma once
// An argument that collects between Min and Max values (Max -1: no upper bound), each
// read and written by the value type ValueT.
#include <string>
#include <vector>

#include "commandline/Argument.h"

template <typename ValueT, int Min, int Max>
class MultiValueArg : public Argument {
  public:
    MultiValueArg(std::vector<std::string> names, std::string helpText, std::string valueName)
        : Argument(std::move(names), std::move(helpText)), valueName_(std::move(valueName)) {}

    const std::vector<std::string>& Values() const { return values_; }

    std::string GetValueText(std::string_view prefix, bool /*includeDefaults*/) const override {
        std::string text;
        for (const std::string& value : values_) {
            // Empty values are skipped. With prefix "/" and name "in", values a and b give "/in a
            // /in b"; without a prefix, "a b".
            if (value.empty()) {
                continue;
            }
            if (!text.empty()) {
                text += ' ';
            }
            if (!prefix.empty()) {
                text += prefix;
                text += GetName();
                text += ' ';
            }
            text += ValueT::Write(value);
        }
        return text;
    }
    // The cast to long long keeps the comparison signed, so Max -1 compares as -1 and not as a
    // huge unsigned size.
    bool IsSatisfied() const override { return static_cast<long long>(values_.size()) >= Min; }
    bool TakesValue() const override { return true; }
    bool CanAcceptValue() const override {
        return Max < 0 || static_cast<long long>(values_.size()) < Max;
    }
    bool SetValue(std::string_view value, const std::filesystem::path& baseDirectory) override {
        values_.push_back(ValueT::Read(value, baseDirectory));
        return true;
    }
    std::string GetUsage(std::string_view prefix) const override {
        return FormatUsage(prefix, prefix.empty() ? std::string_view{} : valueName_) + "...";
    }
    std::string GetHelp(std::string_view prefix) const override {
        return FormatHelp(valueName_, prefix);
    }

  private:
    std::string valueName_;
    std::vector<std::string> values_;
};
