#pragma once
// The times of the event-log and information pages, as the stylesheets' helper functions
// give them.
#include <cstdint>
#include <string>
#include <string_view>

namespace vora::visual {

// The local clock time "hh:mm" of an event: `start` is the recording start in universal
// time as the store writes it ("12/13/2026 1:40:44 PM"; a text that cannot be read counts
// as the zero date), `t` the event's milliseconds from the start (its leading whole number;
// none counts as 0). Local time is universal time plus utcOffsetMinutes, the viewing
// computer's present offset, read once for a whole page.
std::string FormatEventClock(std::string_view start, std::string_view t, int32_t utcOffsetMinutes);

// A header's start ("2026-12-13T13:40:44", universal time) in local time, in the long
// date-and-time form of the user's locale; the empty text when it cannot be read.
std::string FormatLocalStart(std::string_view isoUtc);

}  // namespace vora::visual
