/*
 * Takes chunk memory from the process's page arena and returns it there; an allocation that fails
 * is turned into std::bad_alloc.
 */
#include "store/EventChunk.h"

#include <new>

#include "platform/arena/PageArena.h"

namespace vora::store {

void* AllocateEventChunk(size_t bytes, bool populate) {
    void* chunk = arena::PageArena::Process().Allocate(bytes, populate);
    if (!chunk)
        throw std::bad_alloc();
    return chunk;
}

void FreeEventChunk(void* chunk, size_t bytes) noexcept {
    arena::PageArena::Process().Free(chunk, bytes);
}

}  // namespace vora::store
