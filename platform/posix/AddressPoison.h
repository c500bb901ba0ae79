#pragma once
// Marks memory an own allocator holds but has not handed out, so that under AddressSanitizer
// a use after release or a write past a handed-out block is still reported; nothing in other
// builds.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace vora::posix {

inline void PoisonMemory(const void* p, size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, bytes);
#else
    (void)p;
    (void)bytes;
#endif
}

inline void UnpoisonMemory(const void* p, size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace vora::posix
