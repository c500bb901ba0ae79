#pragma once
// Memory for the event arrays' chunks. A new chunk is written in full as a load goes on, so
// its pages are made present at once: one call for the whole chunk costs a fraction of a
// page fault for each of its pages.
#include <cstddef>

namespace vora::store {

// Throws std::bad_alloc when there is no memory.
void* AllocateEventChunk(size_t bytes);
void FreeEventChunk(void* chunk) noexcept;

}  // namespace vora::store
