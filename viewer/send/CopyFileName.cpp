#include "viewer/send/CopyFileName.h"

#include <filesystem>

namespace {

bool Allowed(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// A run of other bytes becomes one '_', so a multi-byte letter does not grow into several.
std::string Reduce(const std::string& text) {
    std::string reduced;
    for (const char c : text) {
        if (Allowed(c)) {
            reduced += c;
        } else if (reduced.empty() || reduced.back() != '_') {
            reduced += '_';
        }
    }
    return reduced;
}

// No leading dash (an option to whoever reads the name), no leading dot (a hidden file),
// and no dot or '_' left over at the end before the extension.
std::string Trim(std::string text) {
    const size_t first = text.find_first_not_of("-._");
    if (first == std::string::npos) {
        return {};
    }
    text.erase(0, first);
    text.erase(text.find_last_not_of("._") + 1);
    return text;
}

}  // namespace

std::string CopyFileName(std::string_view sourcePath) {
    const std::string stem = std::filesystem::path(sourcePath).stem().string();
    std::string name = Trim(Reduce(stem));
    if (name.size() > kCopyNameStemLimit) {
        name = Trim(name.substr(0, kCopyNameStemLimit));
    }
    return (name.empty() ? std::string("recording") : name) + ".VOF";
}
