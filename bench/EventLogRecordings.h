#pragma once
// Recordings whose event log is what makes them heavy, for the benchmarks that open them:
//   events_20000          one hour, 20,000 second-form entries of twelve kinds, two or
//                         three every half second, most acknowledged, some bold;
//   events_60000_oldform  eight hours and a third, 60,000 first-form entries (a note, breech,
//                         electrode check, no variability, pause, in turn), one every half
//                         second;
//   longword30            ten minutes, 30 notes of 60,000 letters without a blank.
// Each ends with its file tail, so it opens without a warning.
#include <string>

namespace vora::bench {

void WriteEvents20000(const std::string& path);
void WriteEvents60000OldForm(const std::string& path);
void WriteLongWord30(const std::string& path);

}  // namespace vora::bench
