#pragma once
// The name of the anonymized copy that Send mails: the recording's own name without its
// folder and extension, reduced to letters, digits, '.', '_' and '-', plus ".VOF". The name
// reaches the mail client in the subject and the attachment, so nothing of a crafted file
// name (quotes, commas, blanks, a leading dash, control bytes) may survive into it.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr size_t kCopyNameStemLimit = 64;

// "case 1.vor" gives "case_1.VOF"; a name with nothing usable left gives "recording.VOF".
std::string CopyFileName(std::string_view sourcePath);
