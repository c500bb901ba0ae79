#pragma once
// Memory that modules write in full as a load goes on (the event arrays' chunks, the blocks of
// ECG complexes), carved for the whole process from aligned regions of its address space. The
// first write to a new page costs far more than the work a load does on it (on a virtual
// machine several microseconds, even for a page made present in advance), and a huge page is
// paid for once for the 512 small pages it covers. So regions are taken in huge pages once the
// blocks alive reach a bound (zero for the process's arena); until then they use small pages
// and only the blocks handed out become resident. A load that ends gives back the unused rest
// of the newest region (Trim), so a short recording costs no more than the pages it fills; one
// arena for every module, so that they share the regions.
//
// A block that will be written in full has its pages made present when it is handed out, in
// one call. A freed block is reused by the next block of its size in the same region. A region
// whose blocks are all freed is kept for the next regions up to a bound, as a heap keeps freed
// memory, so that loading one recording after another does not pay for new pages each time;
// beyond the bound it goes back to the system.
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/base/Export.h"

namespace vora::arena {

class VORA_EXPORT PageArena {
  public:
    // The process's arena: regions of one huge page of the x86-64 and arm64 kernels' default,
    // huge from the first.
    static PageArena& Process();

    // Regions of regionBytes (a power of two, whole pages); regions are made huge once the
    // blocks alive hold at least hugeAfterBytes; empty regions are kept up to keepEmptyBytes.
    PageArena(size_t regionBytes, size_t hugeAfterBytes, size_t keepEmptyBytes);
    // Every block must have been freed.
    ~PageArena();
    PageArena(const PageArena&) = delete;
    PageArena& operator=(const PageArena&) = delete;

    // A block of at least `bytes` (at most a region), aligned for any type; null when there is
    // no memory or the size does not fit in a region. `populate`: it will be written in full
    // soon, so its pages are made present at once. Any thread.
    void* Allocate(size_t bytes, bool populate) noexcept;
    // Gives back a block of `bytes` this arena gave; null is ignored. Any thread.
    void Free(void* chunk, size_t bytes) noexcept;

    // Gives back the pages past the used part of the newest region, the only one with room:
    // called when a load is over, so that a huge page a load only began to fill does not stay
    // resident in full. A later block there is made present again as it is handed out.
    void Trim() noexcept;

    struct Usage {
        size_t regions = 0;  // holding blocks
        size_t hugeRegions = 0;
        size_t emptyRegions = 0;  // kept for reuse
        size_t liveBytes = 0;
    };
    Usage CurrentUsage();

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct FreeList {
        size_t bytes;
        FreeBlock* head;
    };
    struct Region {
        unsigned char* base;
        size_t used;  // blocks are cut from the front
        size_t live;  // blocks handed out and not freed
        bool huge;
        std::vector<FreeList> freed;
    };

    size_t BlockBytes(size_t bytes) const;
    void* TakeFreed(Region& region, size_t bytes) noexcept;
    void* Cut(Region& region, size_t bytes) noexcept;
    Region* AddRegion() noexcept;
    Region* RegionOf(const void* chunk) noexcept;
    void Release(size_t index) noexcept;
    void Unmap(Region& region) noexcept;

    const size_t regionBytes_;
    const size_t hugeAfterBytes_;
    const size_t keepEmptyBytes_;
    std::mutex mutex_;
    std::vector<Region> regions_;
    std::vector<Region> empty_;
    size_t liveBytes_ = 0;
};

}  // namespace vora::arena
