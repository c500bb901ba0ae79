#include "store/EventChunk.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace vora::store {

void* AllocateEventChunk(size_t bytes) {
    void* chunk = std::malloc(bytes);
    if (!chunk)
        throw std::bad_alloc();
#ifdef MADV_POPULATE_WRITE
    // Populating never changes what a page holds, so the pages the chunk shares with its
    // neighbours on the heap are included: the heap's own bookkeeping right after the chunk
    // would fault in the next page anyway. A kernel without the call leaves the pages to be
    // faulted in one by one.
    static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t begin = reinterpret_cast<uintptr_t>(chunk) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(chunk) + bytes + page - 1) & ~(page - 1);
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
    return chunk;
}

void FreeEventChunk(void* chunk) noexcept {
    std::free(chunk);
}

}  // namespace vora::store
