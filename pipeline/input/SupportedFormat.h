#pragma once
// The registry that ties a MIME type to the parser and adapter that read it, and the MIME type
// of a file from its name.
#include <optional>
#include <string>
#include <string_view>

namespace vora::input {

struct SupportedFormat {
    std::string parserProgId;
    std::string adapterProgId;
};

// The first subkey whose name equals mimeType ignoring case, when it holds both values
// (string values of at most 259 characters).
std::optional<SupportedFormat> FindSupportedFormat(std::string_view mimeType);

// The extension of a path's file name (after the last dot), or nothing when the name has
// none or it could not name a registry key.
std::optional<std::string> FileExtension(std::string_view path);

// HKEY_CLASSES_ROOT ".ext", value "Content Type", for the path's extension.
std::optional<std::string> MimeTypeFromFileName(std::string_view path);

}  // namespace vora::input
