#pragma once
// Memory for ECG complexes. A day's recording holds thousands of them, each about a sixth of
// a page, created as the load goes on and kept as long as the recording. Taken from blocks of
// the process's page arena whose pages are made present in one call (in huge pages), they
// cost a call per block instead of a page fault for every few complexes. A freed place is
// reused by the next complex; the blocks stay (as many as the most complexes alive at once
// needed).
#include <cstddef>
#include <mutex>
#include <vector>

namespace vora::adapter {

class EcgComplexPool {
  public:
    // Places of `slotBytes` (aligned for any type), at least `slotsPerBlock` a block: a block
    // is whole pages, filled with as many places as fit.
    EcgComplexPool(size_t slotBytes, size_t slotsPerBlock);
    // Every place must have been freed.
    ~EcgComplexPool();
    EcgComplexPool(const EcgComplexPool&) = delete;
    EcgComplexPool& operator=(const EcgComplexPool&) = delete;

    // A place of slotBytes; null when there is no memory. Any thread.
    void* Allocate() noexcept;
    // Gives back a place this pool gave; null is ignored. Any thread.
    void Free(void* place) noexcept;

  private:
    struct FreePlace {
        FreePlace* next;
    };

    bool AddBlock() noexcept;

    const size_t slotBytes_;
    const size_t blockBytes_;  // whole pages
    const size_t slotsPerBlock_;
    std::mutex mutex_;
    std::vector<void*> blocks_;
    FreePlace* free_ = nullptr;
};

}  // namespace vora::adapter
