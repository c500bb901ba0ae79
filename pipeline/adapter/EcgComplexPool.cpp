#include "pipeline/adapter/EcgComplexPool.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/arena/PageArena.h"
#include "platform/posix/AddressPoison.h"

namespace vora::adapter {

namespace {

constexpr size_t RoundUp(size_t n, size_t to) {
    return (n + to - 1) / to * to;
}

}  // namespace

EcgComplexPool::EcgComplexPool(size_t slotBytes, size_t slotsPerBlock)
    : slotBytes_(RoundUp(std::max(slotBytes, sizeof(FreePlace)), alignof(std::max_align_t))),
      blockBytes_(RoundUp(slotBytes_ * std::max<size_t>(slotsPerBlock, 1),
                          static_cast<size_t>(::sysconf(_SC_PAGESIZE)))),
      slotsPerBlock_(blockBytes_ / slotBytes_) {}

EcgComplexPool::~EcgComplexPool() {
    for (void* block : blocks_) {
        posix::UnpoisonMemory(block, blockBytes_);  // the arena hands the memory out again
        arena::PageArena::Process().Free(block, blockBytes_);
    }
}

bool EcgComplexPool::AddBlock() noexcept {
    try {
        blocks_.reserve(blocks_.size() + 1);
    } catch (...) {
        return false;
    }
    // From the page arena rather than the heap, so blocks kept for reuse never hold the heap's
    // top up when a closed recording's memory could go back to the system, and they share the
    // event chunks' huge pages; made present in the same call.
    void* taken = arena::PageArena::Process().Allocate(blockBytes_, true);
    if (!taken)
        return false;
    auto* block = static_cast<unsigned char*>(taken);
    posix::UnpoisonMemory(block, blockBytes_);
    blocks_.push_back(block);
    // Handed out from the block's start, so its places are used in address order.
    for (size_t i = slotsPerBlock_; i-- > 0;) {
        auto* place = reinterpret_cast<FreePlace*>(block + i * slotBytes_);
        place->next = free_;
        free_ = place;
        posix::PoisonMemory(place, slotBytes_);
    }
    return true;
}

void* EcgComplexPool::Allocate() noexcept {
    std::lock_guard lock(mutex_);
    if (!free_ && !AddBlock())
        return nullptr;
    FreePlace* place = free_;
    posix::UnpoisonMemory(place, slotBytes_);
    free_ = place->next;
    return place;
}

void EcgComplexPool::Free(void* place) noexcept {
    if (!place)
        return;
    std::lock_guard lock(mutex_);
    auto* p = static_cast<FreePlace*>(place);
    p->next = free_;
    free_ = p;
    posix::PoisonMemory(p, slotBytes_);
}

}  // namespace vora::adapter
