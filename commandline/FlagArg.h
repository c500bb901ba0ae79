/*
 * A flag never takes the following token: the parser passes the name as typed to SetValue, which
 * ignores it, and CanAcceptValue turns false once the flag is present, so a repeat is an error.
 */
#pragma once
// An option without a value; it may be given once.
#include "commandline/Argument.h"

class FlagArg : public Argument {
  public:
    using Argument::Argument;

    std::string GetValueText(std::string_view prefix, bool includeDefaults) const override;
    bool IsSatisfied() const override { return true; }
    bool TakesValue() const override { return false; }
    bool CanAcceptValue() const override { return !IsPresent(); }
    bool SetValue(std::string_view, const std::filesystem::path&) override { return true; }
    std::string GetUsage(std::string_view prefix) const override { return FormatUsage(prefix, {}); }
    std::string GetHelp(std::string_view prefix) const override { return FormatHelp({}, prefix); }
};
