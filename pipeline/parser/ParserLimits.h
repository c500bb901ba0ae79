#pragma once
// Sizes of the parser's push reading.
#include <cstddef>

#include "pipeline/parser/CircularBuffer.h"

namespace vora::parser {

// A push is read in slices of at most this many bytes.
inline constexpr size_t kSliceSize = 4096;

// 128 KiB: an unfinished record of the largest legal size (id, u16 length, 65535 bytes)
// plus a whole slice always fit, whatever the push boundaries.
inline constexpr size_t kRingCapacity = 128 * 1024;
using ParserRing = CircularBuffer<kRingCapacity>;

}  // namespace vora::parser
