#pragma once
// Two recordings that together reach every channel and every mapping rule of the adapter:
// one of content version 8 (the older connection records, mode switches, first-form event
// log, a file tail) and one of content version 10 (transducer kinds, second-form event log
// with acknowledgements, a monitor file without tail, hence a warning).
#include "testing/RecordingFileBuilder.h"

namespace vora::testing {

RecordingFileBuilder RichRecordingVersion8();
RecordingFileBuilder RichRecordingVersion10();

// A clean small recording: header, a few samples, a tail.
RecordingFileBuilder SmallRecording();
inline std::vector<uint8_t> SmallRecordingBytes() {
    return SmallRecording().Bytes();
}

}  // namespace vora::testing
