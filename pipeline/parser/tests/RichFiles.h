#pragma once
// Two recordings that together hold every record id, both event-log forms, both sides of
// the acknowledgement block, a code-page-1250 text and the pause sequence 0, 1, 1, 0.
#include "testing/RecordingFileBuilder.h"

namespace vora::parser::test {

// Newer form, version 6, content version 10, code page 1250, file source 8, with a tail:
// every one of the 52 record ids, every event type in both forms.
testing::RecordingFileBuilder RichFileA();

// Older form, version 4, content version 9, code page 1252, file source 8 without a tail:
// second-form entries without acknowledgement, damaged event-log entries, an empty patient
// name, and a foreign id that ends the records.
testing::RecordingFileBuilder RichFileB();

}  // namespace vora::parser::test
