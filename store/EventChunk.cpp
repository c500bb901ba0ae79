#include "store/EventChunk.h"

#include <new>

#include "platform/com/PageArena.h"

namespace vora::store {

void* AllocateEventChunk(size_t bytes, bool populate) {
    void* chunk = com::PageArena::Process().Allocate(bytes, populate);
    if (!chunk)
        throw std::bad_alloc();
    return chunk;
}

void FreeEventChunk(void* chunk, size_t bytes) noexcept {
    com::PageArena::Process().Free(chunk, bytes);
}

}  // namespace vora::store
