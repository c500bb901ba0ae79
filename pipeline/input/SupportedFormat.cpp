/*
 * Looks up in the registry which parser and adapter read a MIME type, and which MIME type a file's
 * extension names. FindSupportedFormat scans the subkeys of the supported-formats key under
 * HKEY_LOCAL_MACHINE. MimeTypeFromFileName first cuts the extension from the path with
 * FileExtension, then reads the Content Type value of the matching key under HKEY_CLASSES_ROOT. On
 * any registry error, missing value or overlong text, each lookup returns nothing rather than an
 * error code.
 */
#include "pipeline/input/SupportedFormat.h"

#include <vector>

#include "interfaces/SupportedFormats.h"
#include "platform/registry/RegKey.h"
#include "platform/text/AsciiCase.h"

namespace vora::input {

namespace {

// The longest name or value the lookup reads; a longer one does not fit its buffer.
constexpr size_t kMaxRegistryText = 259;

// A value that cannot be read and one longer than kMaxRegistryText both give nothing, so a
// 260-character value is refused while one of 259 passes.
std::optional<std::string> ReadString(const RegKey& key, std::string_view name) {
    std::string value;
    if (key.QueryString(name, &value) != ERROR_SUCCESS || value.size() > kMaxRegistryText)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<SupportedFormat> FindSupportedFormat(std::string_view mimeType) {
    RegKey table;
    if (RegKey::Open(HKEY_LOCAL_MACHINE, formats::kSupportedFormatsKey, &table) != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<std::string> names;
    if (table.EnumSubKeys(&names) != ERROR_SUCCESS)
        return std::nullopt;
    // Subkeys are compared one by one because the match ignores ASCII case: asking for
    // APPLICATION/X-VORA finds the key application/x-vora.
    for (const std::string& name : names) {
        if (name.size() > kMaxRegistryText || !text::EqualsIgnoreCaseAscii(name, mimeType))
            continue;
        RegKey format;
        // Once a name matches, a failure to open it or a missing value ends the whole search
        // instead of trying a later subkey.
        if (table.OpenSubKey(name, &format) != ERROR_SUCCESS)
            return std::nullopt;
        std::optional<std::string> adapter = ReadString(format, formats::kAdapterValue);
        std::optional<std::string> parser = ReadString(format, formats::kParserValue);
        if (!adapter || !parser)
            return std::nullopt;
        return SupportedFormat{std::move(*parser), std::move(*adapter)};
    }
    return std::nullopt;
}

std::optional<std::string> FileExtension(std::string_view path) {
    // Only '/' separates directories here, so a backslash stays in the name and is refused further
    // down.
    size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // A name with no dot, or one that ends in a dot, has no extension; a leading dot counts, so
    // /data/.vor gives vor.
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return std::nullopt;
    std::string_view ext = name.substr(dot + 1);
    // The extension becomes a registry key name: one name, no path separator, no control
    // character, no more than a key name can hold.
    if (ext.size() > 254)
        return std::nullopt;
    for (char c : ext) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
    }
    return std::string(ext);
}

std::optional<std::string> MimeTypeFromFileName(std::string_view path) {
    std::optional<std::string> ext = FileExtension(path);
    if (!ext)
        return std::nullopt;
    RegKey key;
    if (RegKey::Open(HKEY_CLASSES_ROOT, "." + *ext, &key) != ERROR_SUCCESS)
        return std::nullopt;
    std::optional<std::string> type = ReadString(key, "Content Type");
    // An empty Content Type counts as no type.
    if (!type || type->empty())
        return std::nullopt;
    return type;
}

}  // namespace vora::input
