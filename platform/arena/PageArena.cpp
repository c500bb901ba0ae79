#include "platform/arena/PageArena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/posix/AddressPoison.h"

namespace vora::arena {

namespace {

constexpr size_t kBlockAlign = 64;  // a cache line, and enough for any type

uintptr_t PageBytes() {
    static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

// An anonymous mapping of `bytes` starting on a multiple of `bytes`; null when there is none.
unsigned char* MapAligned(size_t bytes) noexcept {
    void* mapped = ::mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (begin + bytes - 1) & ~(static_cast<uintptr_t>(bytes) - 1);
    if (aligned != begin)
        ::munmap(mapped, aligned - begin);
    if (const uintptr_t tail = begin + 2 * bytes - (aligned + bytes))
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    return reinterpret_cast<unsigned char*>(aligned);
}

}  // namespace

PageArena& PageArena::Process() {
    // Huge from the first region: a load gives the unused rest back when it ends, so a short
    // recording keeps only the pages it filled. As many empty regions are kept as a day's
    // recording fills.
    constexpr size_t kRegionBytes = size_t{2} << 20;
    // Never destroyed: a recording may be released during another library's cleanup at exit.
    static PageArena* const arena = new PageArena(kRegionBytes, 0, 4 * kRegionBytes);
    return *arena;
}

PageArena::PageArena(size_t regionBytes, size_t hugeAfterBytes, size_t keepEmptyBytes)
    : regionBytes_(std::max<size_t>(std::bit_ceil(regionBytes), PageBytes())),
      hugeAfterBytes_(hugeAfterBytes),
      keepEmptyBytes_(keepEmptyBytes) {}

PageArena::~PageArena() {
    for (Region& region : regions_)
        Unmap(region);
    for (Region& region : empty_)
        Unmap(region);
}

size_t PageArena::BlockBytes(size_t bytes) const {
    return (std::max(bytes, sizeof(FreeBlock)) + kBlockAlign - 1) / kBlockAlign * kBlockAlign;
}

void* PageArena::Allocate(size_t bytes, bool populate) noexcept {
    if (bytes > regionBytes_)
        return nullptr;
    bytes = BlockBytes(bytes);
    std::lock_guard lock(mutex_);
    void* block = nullptr;
    for (Region& region : regions_)
        if ((block = TakeFreed(region, bytes)))
            break;
    // The newest region is the one with room; older ones were filled before it was added.
    if (!block && !regions_.empty())
        block = Cut(regions_.back(), bytes);
    if (!block) {
        Region* region = AddRegion();
        if (!region)
            return nullptr;
        block = Cut(*region, bytes);
    }
    liveBytes_ += bytes;
    posix::UnpoisonMemory(block, bytes);
#ifdef MADV_POPULATE_WRITE
    if (!populate)
        return block;
    // Whole pages from the block's first to its last; the ones it shares with its neighbours
    // are present already, and populating never changes what a page holds. A kernel without
    // the call leaves the pages to be made present one by one as they are written.
    const uintptr_t page = PageBytes();
    const uintptr_t begin = reinterpret_cast<uintptr_t>(block) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes + page - 1) & ~(page - 1);
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
    return block;
}

void* PageArena::TakeFreed(Region& region, size_t bytes) noexcept {
    for (FreeList& list : region.freed) {
        if (list.bytes != bytes || !list.head)
            continue;
        FreeBlock* block = list.head;
        posix::UnpoisonMemory(block, sizeof(FreeBlock));
        list.head = block->next;
        ++region.live;
        return block;
    }
    return nullptr;
}

void* PageArena::Cut(Region& region, size_t bytes) noexcept {
    if (regionBytes_ - region.used < bytes)
        return nullptr;
    void* block = region.base + region.used;
    region.used += bytes;
    ++region.live;
    return block;
}

PageArena::Region* PageArena::AddRegion() noexcept {
    try {
        regions_.reserve(regions_.size() + 1);
    } catch (...) {
        return nullptr;
    }
    if (!empty_.empty()) {
        regions_.push_back(std::move(empty_.back()));
        empty_.pop_back();
        return &regions_.back();
    }
    unsigned char* base = MapAligned(regionBytes_);
    if (!base)
        return nullptr;
    // Once enough blocks are alive, the next region will be filled as well; before that a
    // huge page could stay mostly unused. Small regions refuse huge pages even where the
    // system would give them to every mapping.
    const bool huge = liveBytes_ >= hugeAfterBytes_;
#ifdef MADV_HUGEPAGE
    ::madvise(base, regionBytes_, huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
#endif
    posix::PoisonMemory(base, regionBytes_);
    regions_.push_back(Region{base, 0, 0, huge, {}});
    return &regions_.back();
}

PageArena::Region* PageArena::RegionOf(const void* block) noexcept {
    const uintptr_t base = reinterpret_cast<uintptr_t>(block) & ~(regionBytes_ - 1);
    for (Region& region : regions_)
        if (reinterpret_cast<uintptr_t>(region.base) == base)
            return &region;
    return nullptr;
}

void PageArena::Free(void* block, size_t bytes) noexcept {
    if (!block)
        return;
    bytes = BlockBytes(bytes);
    std::lock_guard lock(mutex_);
    Region* region = RegionOf(block);
    if (!region)
        return;
    liveBytes_ -= bytes;
    if (--region->live == 0) {
        Release(static_cast<size_t>(region - regions_.data()));
        return;
    }
    FreeList* list = nullptr;
    for (FreeList& l : region->freed)
        if (l.bytes == bytes)
            list = &l;
    if (!list) {
        try {
            region->freed.push_back(FreeList{bytes, nullptr});
        } catch (...) {
            // Not reusable then; the region still goes back once all its blocks are freed.
            posix::PoisonMemory(block, bytes);
            return;
        }
        list = &region->freed.back();
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = list->head;
    list->head = freed;
    posix::PoisonMemory(block, bytes);
}

void PageArena::Release(size_t index) noexcept {
    Region& region = regions_[index];
    bool kept = false;
    if ((empty_.size() + 1) * regionBytes_ <= keepEmptyBytes_) {
        try {
            empty_.reserve(empty_.size() + 1);
            region.used = 0;
            region.freed.clear();
            posix::PoisonMemory(region.base, regionBytes_);
            empty_.push_back(std::move(region));
            kept = true;
        } catch (...) {
        }
    }
    if (!kept)
        Unmap(region);
    regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(index));
}

void PageArena::Unmap(Region& region) noexcept {
    posix::UnpoisonMemory(region.base, regionBytes_);  // the addresses may be mapped again
    ::munmap(region.base, regionBytes_);
}

void PageArena::Trim() noexcept {
    std::lock_guard lock(mutex_);
    if (regions_.empty())
        return;
    const Region& region = regions_.back();
    const size_t page = PageBytes();
    const size_t from = (region.used + page - 1) / page * page;
    if (from < regionBytes_)
        ::madvise(region.base + from, regionBytes_ - from, MADV_DONTNEED);
}

PageArena::Usage PageArena::CurrentUsage() {
    std::lock_guard lock(mutex_);
    Usage usage;
    usage.regions = regions_.size();
    usage.liveBytes = liveBytes_;
    usage.emptyRegions = empty_.size();
    for (const Region& region : regions_)
        usage.hugeRegions += region.huge ? 1 : 0;
    return usage;
}

}  // namespace vora::arena
