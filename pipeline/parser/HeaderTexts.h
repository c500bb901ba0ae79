#pragma once
// The texts the parser derives from header values: version ids, product names, the
// recording's GUID, and the check for recordings that were cut short.
#include <cstdint>
#include <string>
#include <string_view>

namespace vora::parser {

// File sources whose version ids pack a release designation (series, major, revision).
inline constexpr uint32_t kFileSourceM10 = 0;
inline constexpr uint32_t kFileSourceM20 = 8;
inline constexpr uint32_t kFileSourceM30 = 20;

// "K1D" for id 0x8104 from file source 0 or 8; the signed decimal of the id otherwise.
std::string FormatVersionId(uint32_t fileSource, uint32_t id);

// The product that wrote the file, by file-source code.
std::string FileSourceString(uint32_t fileSource);

// The GUID text of the 16 bytes EthernetId (little-endian) + StartTime (little-endian).
std::string RecordingGuidString(uint64_t ethernetId, uint64_t startTime);

// True when a setup-info text marks the recording as incomplete: it does not name the old
// anonymizer ("VorAnonymizer") and carries no VOR_ANONYMIZER="<name>" entry of a release
// below H4N (series H) or K4N (series K).
bool IsRecordingIncomplete(std::string_view setupInfo);

// The value of the leftmost VOR_ANONYMIZER="<word>" in `text` (word characters A-Z, a-z,
// 0-9, _, at least one); false when there is none.
bool FindAnonymizerEntry(std::string_view text, std::string_view& value);

}  // namespace vora::parser
