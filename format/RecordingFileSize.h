#pragma once
// The largest recording file the programs read. Monitors write a few megabytes a day; a
// file far beyond that is a disk image or a wrong name, and reading it would only fill the
// memory.
#include <cstdint>

constexpr uint64_t kMaxRecordingFileSize = uint64_t{1} << 30;
