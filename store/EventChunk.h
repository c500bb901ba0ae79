#pragma once
// Memory for the event arrays' chunks, from the process's page arena, so that the chunks of
// every track and recording share its regions (see PageArena).
#include <cstddef>

namespace vora::store {

// Throws std::bad_alloc when there is no memory. `populate`: the chunk will be written in
// full, so its pages are made present in one call.
void* AllocateEventChunk(size_t bytes, bool populate);
// `bytes` as given to AllocateEventChunk.
void FreeEventChunk(void* chunk, size_t bytes) noexcept;

}  // namespace vora::store
