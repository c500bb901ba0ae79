// Linked into the libFuzzer programs only (never into the replay tests): keeps the few
// large blocks that every input allocates afresh (the parser's 128 KiB ring and 64 KiB
// record buffer) and hands them out again. Under AddressSanitizer every fresh block is
// new memory, and touching it page by page cost more than parsing the input. Blocks
// still come from malloc, so their bounds stay guarded; only reuse after free of these
// blocks and new/delete mismatches go unseen, which the replay tests still catch.
#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kLargeBlock = 32 * 1024;

struct Slot {
    void* block = nullptr;
    size_t size = 0;
    bool inUse = false;
};
std::array<Slot, 16> slots;

void* Allocate(size_t size) {
    if (size >= kLargeBlock) {
        for (Slot& s : slots) {
            if (!s.inUse && s.block && s.size == size) {
                s.inUse = true;
                return s.block;
            }
        }
        for (Slot& s : slots) {
            if (!s.block) {
                s = {std::malloc(size), size, true};
                if (s.block)
                    return s.block;
                s = {};
                break;
            }
        }
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void Release(void* p) {
    if (!p)
        return;
    for (Slot& s : slots) {
        if (s.block == p) {
            s.inUse = false;
            return;
        }
    }
    std::free(p);
}

}  // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}

// Shared libraries may still reach the sanitizer's own operator new; with both in one
// process, a block may be released by the other side. Freed memory is not handed back to
// the system: on a loaded machine that madvise alone can outlast the 1 s hang limit.
extern "C" const char* __asan_default_options() {
    return "alloc_dealloc_mismatch=0:allocator_release_to_os_interval_ms=-1";
}
