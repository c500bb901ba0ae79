#pragma once
// The machine-wide format table in the registry, which ties a MIME type to the parser and
// the adapter that read it. The parser and adapter modules each write their own value into
// every MIME type's key when registered; the input manager reads both. No code.

namespace vora::formats {

// Under HKEY_LOCAL_MACHINE; registry names ignore case. One subkey per MIME type.
inline constexpr char kSupportedFormatsKey[] = "SOFTWARE\\Tavrolin Vidavov\\Supported Formats";
// String values of a MIME type's key: ProgIDs of the two classes.
inline constexpr char kParserValue[] = "Parser";
inline constexpr char kAdapterValue[] = "Adapter";

// The type the recording files are registered under.
inline constexpr char kVoraMimeType[] = "application/x-vora";

struct FormatRow {
    const char* mimeType;
    const char* parserProgId;
    const char* adapterProgId;
};

// The rows the modules write. Only the first names classes that exist; the trainer rows are
// written all the same, so a file announced with their type fails with "not supported".
inline constexpr FormatRow kSupportedFormats[] = {
    {kVoraMimeType, "VORAParser.VorParser", "VORAAdapter.VorAdapter"},
    {"application/x-voratrainer", "VORAParser.VtrParser", "VORAAdapter.VtrAdapter"},
    {"application/x-voratrainer-q", "VORAParser.KqzParser", "VORAAdapter.KqzAdapter"},
};

}  // namespace vora::formats
