/*
 * Holds the user-visible texts of the parser module: fixed messages and builders that format
 * header values or file offsets into error and warning text.
 */
#pragma once
// The parser module's texts, as its users see them.
#include <cstdint>
#include <string>

namespace vora::parser {

inline constexpr const char* kProjectName = "VorParser";
inline constexpr const char* kProgId = "VORAParser.VorParser.1";
inline constexpr const char* kVersionIndependentProgId = "VORAParser.VorParser";

inline constexpr const char* kFileCorrupt = "The file is corrupt.";
inline constexpr const char* kRecordingIncomplete = "The recording appears to be incomplete.";
inline constexpr const char* kUnknownParseError = "Unknown parse error";

// The value is shown as signed 32-bit, so 0xFFFFFFFF appears as "-1".
inline std::string InvalidHeaderVersionText(uint32_t v) {
    return "Invalid header version (" + std::to_string(static_cast<int32_t>(v)) + ").";
}
inline std::string InvalidContentVersionText(uint32_t v) {
    return "Invalid content version (" + std::to_string(static_cast<int32_t>(v)) + ").";
}
// The text ends with a space and a newline, unlike the other messages.
inline std::string UnsupportedCodePageText(uint32_t v) {
    return "Unsupported code page: " + std::to_string(static_cast<int32_t>(v)) +
           ". Some characters in the event log may not render properly. \n";
}
// Offsets are shown as the low 32 bits of the file offset.
inline std::string InvalidTokenText(int64_t offset) {
    // Worked example: offset 0x100000010 shows 16, and 0x80000000 shows -2147483648.
    return "Invalid token encountered. Offset: " +
           std::to_string(static_cast<int32_t>(static_cast<uint32_t>(offset))) + " bytes.";
}
inline std::string InvalidEventLogRecordText(int64_t offset) {
    return "Invalid event-log record. Offset: " +
           std::to_string(static_cast<int32_t>(static_cast<uint32_t>(offset))) + " bytes.";
}

}  // namespace vora::parser
