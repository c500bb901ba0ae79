#pragma once
// The recordings the tests share, built in memory. The rich ones reach far into the format
// and, between them, into every record id, both event-log forms, both sides of the
// acknowledgement block, every channel and mapping rule of the adapter, patient texts and
// tails; the parser's, the loads' and the display's golden files are made from them, so
// changing one means regenerating those goldens.
#include <cstdint>
#include <span>
#include <string>

#include "testing/RecordingFileBuilder.h"

namespace vora::testing {

// Newer form, version 6, content version 10, code page 1250, file source 8, with a tail:
// every one of the 52 record ids, every event type in both forms.
RecordingFileBuilder RichEveryRecord();

// Older form, version 4, content version 9, code page 1252, file source 8 without a tail:
// second-form entries without acknowledgement, damaged event-log entries, an empty patient
// name, and a foreign id that ends the records.
RecordingFileBuilder RichDamagedOlderForm();

// Content version 8: the older connection records, mode switches, first-form event log,
// texts that need escaping, a file tail.
RecordingFileBuilder RichContentVersion8();

// Content version 10: transducer kinds, second-form event log with acknowledgements, a
// monitor file without tail (hence the incomplete-recording warning).
RecordingFileBuilder RichContentVersion10();

// Every record kind once with the patient's name and id in a tail at the end.
RecordingFileBuilder RichAllRecords();

// Patient records and two tails holding them, one in the middle of the records.
RecordingFileBuilder RichPatientTails();

struct CatalogueEntry {
    const char* name;  // a file stem; golden files and seed files carry it
    RecordingFileBuilder (*build)();
};

// The rich recordings above, by name.
std::span<const CatalogueEntry> RichRecordings();

// Small recordings at the format's corners: every header form and version, a codepage-1250
// header, an anonymized file without tail, a record cut short, a foreign record id, a
// header alone.
std::span<const CatalogueEntry> FormatCorners();

// A clean small recording: header, a few samples, a tail.
RecordingFileBuilder SmallRecording();

// A small recording for file-handling tests: a case name, a start on 2020-03-07 10:00, a
// device address, and a few records including the patient's name ("SECRET NAME").
RecordingFileBuilder CaseRecording(const std::string& caseName,
                                   uint64_t ethernetId = 0x00A0F4123456ull);

// A FILETIME count of year-month-day 10:00.
uint64_t StartTimeOf(uint16_t year, uint16_t month, uint16_t day);

}  // namespace vora::testing
