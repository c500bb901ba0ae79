#pragma once
// Reading the text of an argument file.
#include <filesystem>
#include <string>

#include "platform/posix/OutsideFile.h"

// Arguments never need more; a larger file is a mistake (a recording named with "@", a
// disk image) that must not fill the memory.
constexpr uint64_t kMaxArgumentFileSize = 1 << 20;

// The file opened for ReadArgumentFileText, as every file named from outside is opened.
OutsideFile OpenArgumentFile(const std::filesystem::path& path);

// Fills text (line breaks turned into blanks) from the opened file and returns true; on
// failure (the open included) returns false with the reason in error. A file beginning
// with the UTF-16LE byte-order mark is converted to UTF-8; the big-endian mark is refused;
// any other file is taken as it stands. A file of more than 1 MiB is refused as too large.
bool ReadArgumentFileText(OutsideFile& file, const std::filesystem::path& path, std::string& text,
                          std::string& error);
