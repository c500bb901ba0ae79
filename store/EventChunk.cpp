#include "store/EventChunk.h"

#include <new>

#include "store/EventChunkArena.h"

namespace vora::store {

namespace {

// Regions of one huge page of the x86-64 and arm64 kernels' default. The next region is huge
// once the chunks alive fill about one (less the tail a chunk of another size may leave), and
// as many empty ones are kept as a day's recording fills.
constexpr size_t kRegionBytes = size_t{2} << 20;
constexpr size_t kHugeAfterBytes = kRegionBytes - kRegionBytes / 16;
constexpr size_t kKeepEmptyBytes = 4 * kRegionBytes;

EventChunkArena& Arena() {
    // Never destroyed: a recording may be released during another library's cleanup at exit.
    static EventChunkArena* const arena =
        new EventChunkArena(kRegionBytes, kHugeAfterBytes, kKeepEmptyBytes);
    return *arena;
}

}  // namespace

void* AllocateEventChunk(size_t bytes, bool populate) {
    void* chunk = Arena().Allocate(bytes, populate);
    if (!chunk)
        throw std::bad_alloc();
    return chunk;
}

void FreeEventChunk(void* chunk, size_t bytes) noexcept {
    Arena().Free(chunk, bytes);
}

}  // namespace vora::store
