#pragma once
// Small text helpers of the command-line framework.
#include <string>
#include <string_view>

// Replaces each occurrence of oldText, scanning on after each inserted replacement.
std::string ReplaceAll(std::string text, std::string_view oldText, std::string_view newText);

// Double quotes around a value that holds a blank (or any of the extra separators given),
// or that is empty when emptyNeedsQuotes is set.
std::string QuoteIfNeeded(const std::string& value, std::string_view separators,
                          bool emptyNeedsQuotes);

// The running program's file name without directory and extension.
std::string GetProgramName();
