#pragma once
// A recording loaded through Recording::LoadFromFile, as JSON: the load's result and error
// text, the title, and every channel with its tracks and their events. The golden
// end-to-end tests compare this text.
//
// {"result": "0x00000000", "error": null, "title": "...",
//  "channels": [{"name": "...", "tracks": [{"name", "type", "length", "penUp", "max", "min",
//                "startTime", "events": [[t, value], ...]}]}]}
//
// Numeric tracks give numbers; an ECG complex is an object with its fields and its 300
// samples; an XML track gives "xml", its document as one string, in place of "events".
#include <ostream>
#include <string>

namespace vora::testing {

// Creates a recording (through the registry), loads the file and writes its dump to `out`
// while it walks the recording. With resultOnly, only the load's result and error text, as
// one object on one line.
void WriteRecordingDump(const std::string& path, std::ostream& out, bool resultOnly = false);

// The dump as a text.
std::string DumpRecordingFile(const std::string& path);

}  // namespace vora::testing
