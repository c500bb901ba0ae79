/*
 * Text helpers shared by the framework: replacement, quoting for a command line, and the running
 * program's name read from the process's executable link.
 */
#include "commandline/CommandLineText.h"

#include <unistd.h>

#include <array>
#include <filesystem>

std::string ReplaceAll(std::string text, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) {
        return text;
    }
    size_t at = 0;
    while ((at = text.find(oldText, at)) != std::string::npos) {
        text.replace(at, oldText.size(), newText);
        // Scanning resumes after the inserted text, so replacing "a" by "aa" in "a" gives "aa" and
        // ends.
        at += newText.size();
    }
    return text;
}

std::string QuoteIfNeeded(const std::string& value, std::string_view separators,
                          bool emptyNeedsQuotes) {
    const bool quote =
        (value.empty() && emptyNeedsQuotes) || value.find_first_of(separators) != std::string::npos;
    return quote ? "\"" + value + "\"" : value;
}

std::string GetProgramName() {
    std::array<char, 4096> buffer{};
    // One byte is kept back; readlink writes no terminator and the length bounds the string.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return {};
    }
    // Example: "/usr/bin/tool.bin" gives "tool".
    return std::filesystem::path(std::string(buffer.data(), static_cast<size_t>(length)))
        .stem()
        .string();
}
