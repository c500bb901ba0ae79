#include "commandline/FileNameValueT.h"

#include "commandline/CommandLineText.h"

std::string FileNameValueT::Read(std::string_view token,
                                 const std::filesystem::path& baseDirectory) {
    if (token.empty()) {
        return {};  // names no file; opening it fails later with the file's own error
    }
    const std::filesystem::path path{std::string(token)};
    if (path.is_absolute() || baseDirectory.empty()) {
        return path.string();
    }
    return (baseDirectory / path).string();
}

std::string FileNameValueT::Write(const std::string& value) {
    return QuoteIfNeeded(value, " ", true);
}
