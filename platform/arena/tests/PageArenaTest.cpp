#include "platform/arena/PageArena.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using vora::arena::PageArena;

namespace {

constexpr size_t kRegion = 64 * 1024;
constexpr size_t kChunk = 4096;  // sixteen to a region

bool Aligned(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

}  // namespace

TEST(PageArena, ChunksAreDistinctAlignedWritableAndSharedRegions) {
    PageArena arena(kRegion, 1u << 30, 0);
    std::vector<void*> chunks;
    std::set<uintptr_t> starts;
    for (int i = 0; i < 40; ++i) {
        void* chunk = arena.Allocate(i % 2 ? kChunk : 1000, i % 3 == 0);
        ASSERT_NE(chunk, nullptr);
        EXPECT_TRUE(Aligned(chunk));
        std::memset(chunk, i, i % 2 ? kChunk : 1000);
        chunks.push_back(chunk);
        starts.insert(reinterpret_cast<uintptr_t>(chunk));
    }
    EXPECT_EQ(starts.size(), chunks.size());
    for (size_t i = 0; i < chunks.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char*>(chunks[i])[999], i);  // none overlaps another
    EXPECT_EQ(arena.CurrentUsage().regions, 2u);  // 20 x 4 KiB + 20 x 1 KiB in 64 KiB regions
    EXPECT_EQ(arena.CurrentUsage().hugeRegions, 0u);
    for (size_t i = 0; i < chunks.size(); ++i)
        arena.Free(chunks[i], i % 2 ? kChunk : 1000);
    EXPECT_EQ(arena.CurrentUsage().regions, 0u);
    EXPECT_EQ(arena.CurrentUsage().liveBytes, 0u);
}

TEST(PageArena, AFreedChunkIsReusedByOneOfItsSizeAndAnEmptyRegionIsKeptWithinTheBound) {
    PageArena arena(kRegion, 1u << 30, kRegion);
    void* a = arena.Allocate(kChunk, true);
    void* b = arena.Allocate(kChunk, true);
    arena.Free(a, kChunk);
    EXPECT_EQ(arena.Allocate(kChunk / 2, true), static_cast<unsigned char*>(b) + kChunk);
    EXPECT_EQ(arena.Allocate(kChunk, true), a);
    EXPECT_EQ(arena.Allocate(kRegion + 1, true), nullptr);

    // Two regions emptied: one is kept for the next region, the other goes back.
    std::vector<void*> full;
    for (size_t used = 2 * kChunk + kChunk / 2; used + kChunk <= kRegion; used += kChunk)
        full.push_back(arena.Allocate(kChunk, false));
    void* next = arena.Allocate(kChunk, false);
    EXPECT_EQ(arena.CurrentUsage().regions, 2u);
    arena.Free(next, kChunk);
    EXPECT_EQ(arena.CurrentUsage().regions, 1u);
    EXPECT_EQ(arena.CurrentUsage().emptyRegions, 1u);
    for (void* chunk : full)
        arena.Free(chunk, kChunk);
    arena.Free(a, kChunk);
    arena.Free(b, kChunk);
    arena.Free(static_cast<unsigned char*>(b) + kChunk, kChunk / 2);
    EXPECT_EQ(arena.CurrentUsage().regions, 0u);
    EXPECT_EQ(arena.CurrentUsage().emptyRegions, 1u);
    // The kept region serves the next chunk from its start.
    void* again = arena.Allocate(kChunk, true);
    EXPECT_EQ(arena.CurrentUsage().emptyRegions, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(again) % kRegion, 0u);
    arena.Free(again, kChunk);
    arena.Free(nullptr, kChunk);
}

TEST(PageArena, RegionsTurnHugeOnceEnoughChunksAreAlive) {
    PageArena arena(kRegion, kRegion, 0);
    std::vector<void*> chunks;
    for (size_t i = 0; i < 2 * kRegion / kChunk + 1; ++i)
        chunks.push_back(arena.Allocate(kChunk, true));
    const PageArena::Usage usage = arena.CurrentUsage();
    EXPECT_EQ(usage.regions, 3u);
    EXPECT_EQ(usage.hugeRegions, 2u);  // the first region filled before any was huge
    EXPECT_EQ(usage.liveBytes, chunks.size() * kChunk);
    for (void* chunk : chunks)
        arena.Free(chunk, kChunk);
}

namespace {

// Which of the region's pages are resident after one block was written and the arena
// trimmed; empty when the probe itself failed.
std::vector<bool> ResidentAfterTrim(PageArena& arena, size_t regionBytes, unsigned char** first) {
    *first = static_cast<unsigned char*>(arena.Allocate(kChunk, true));
    if (*first == nullptr)
        return {};
    std::memset(*first, 7, kChunk);
    arena.Trim();
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages(regionBytes / page);
    if (::mincore(*first, regionBytes, pages.data()) != 0)
        return {};
    std::vector<bool> resident;
    for (unsigned char p : pages)
        resident.push_back((p & 1) != 0);
    return resident;
}

}  // namespace

TEST(PageArena, TrimGivesBackThePagesPastTheUsedPartAndTheyServeLaterBlocks) {
    // A huge region from the start: where the system gives huge pages, the first block makes
    // all of it resident. Under heavy load the kernel has, rarely, left a trimmed range
    // resident for a moment, so the probe gets three fresh arenas; a trim that gives nothing
    // back fails all three.
    constexpr size_t kHugeRegion = size_t{2} << 20;
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<bool> expected(kHugeRegion / page, false);
    for (size_t i = 0; i < kChunk / page; ++i)
        expected[i] = true;
    std::vector<bool> resident;
    for (int attempt = 0; attempt < 3 && resident != expected; ++attempt) {
        PageArena probe(kHugeRegion, 0, 0);
        unsigned char* first = nullptr;
        resident = ResidentAfterTrim(probe, kHugeRegion, &first);
        if (first != nullptr)
            probe.Free(first, kChunk);
    }
    EXPECT_EQ(resident, expected);

    // Trimmed pages serve later blocks, zeroed, and the written block keeps its bytes.
    PageArena arena(kHugeRegion, 0, 0);
    unsigned char* first = nullptr;
    ASSERT_FALSE(ResidentAfterTrim(arena, kHugeRegion, &first).empty());
    EXPECT_EQ(first[kChunk - 1], 7);
    auto* second = static_cast<unsigned char*>(arena.Allocate(kChunk, true));
    ASSERT_EQ(second, first + kChunk);
    EXPECT_EQ(second[0], 0);
    std::memset(second, 8, kChunk);
    EXPECT_EQ(first[kChunk - 1], 7);
    arena.Free(first, kChunk);
    arena.Free(second, kChunk);
    arena.Trim();  // no region left
}
