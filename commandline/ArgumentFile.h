#pragma once
// Reading the text of an argument file.
#include <filesystem>
#include <string>

// Fills text (line breaks turned into blanks) and returns true; on failure returns false
// with the reason in error. A file beginning with the UTF-16LE byte-order mark is
// converted to UTF-8; the big-endian mark is refused; any other file is taken as it stands.
// A file of more than 1 MiB is refused as too large.
bool ReadArgumentFileText(const std::filesystem::path& path, std::string& text, std::string& error);
