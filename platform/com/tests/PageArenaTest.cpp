/*
 * Checks PageArena, which hands out chunks carved from fixed-size regions and reports regions,
 * huge regions, kept empty regions and live bytes through CurrentUsage. Free takes the chunk's
 * size back. As the tests use them, the second constructor argument sets the live bytes at which
 * new regions become huge: 0 means from the start, and 1 << 30 is never reached here. The third
 * argument bounds how many bytes of emptied regions are kept. The tests cover reuse of freed
 * space, region counts, huge regions and Trim returning unused pages.
 */
#include "platform/com/PageArena.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using vora::com::PageArena;

namespace {

constexpr size_t kRegion = 64 * 1024;
constexpr size_t kChunk = 4096;  // sixteen to a region

// Checks that a chunk meets the strictest fundamental alignment.
bool Aligned(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

}  // namespace

TEST(PageArena, ChunksAreDistinctAlignedWritableAndSharedRegions) {
    PageArena arena(kRegion, 1u << 30, 0);
    std::vector<void*> chunks;
    std::set<uintptr_t> starts;
    for (int i = 0; i < 40; ++i) {
        // Sizes alternate between 1000 and 4096. Trace: 20 × 4096 is 80 KiB and 20 × 1000 is about
        // 20 KiB, so the total needs two 64 KiB regions.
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
    // The freed 4 KiB slot is not handed to a half-size chunk, which goes after b instead. The
    // next full-size chunk then gets a back.
    EXPECT_EQ(arena.Allocate(kChunk / 2, true), static_cast<unsigned char*>(b) + kChunk);
    EXPECT_EQ(arena.Allocate(kChunk, true), a);
    // A request larger than a region gives null.
    EXPECT_EQ(arena.Allocate(kRegion + 1, true), nullptr);

    // Two regions emptied: one is kept for the next region, the other goes back.
    std::vector<void*> full;
    // Trace: a, b and the half chunk use 10240 bytes. Thirteen more chunks bring that to 63488,
    // leaving 2048, so next cannot fit and opens a second region.
    for (size_t used = 2 * kChunk + kChunk / 2; used + kChunk <= kRegion; used += kChunk)
        full.push_back(arena.Allocate(kChunk, false));
    void* next = arena.Allocate(kChunk, false);
    EXPECT_EQ(arena.CurrentUsage().regions, 2u);
    // Emptying the second region keeps it, because the bound allows one region's worth.
    arena.Free(next, kChunk);
    EXPECT_EQ(arena.CurrentUsage().regions, 1u);
    EXPECT_EQ(arena.CurrentUsage().emptyRegions, 1u);
    for (void* chunk : full)
        arena.Free(chunk, kChunk);
    arena.Free(a, kChunk);
    arena.Free(b, kChunk);
    arena.Free(static_cast<unsigned char*>(b) + kChunk, kChunk / 2);
    EXPECT_EQ(arena.CurrentUsage().regions, 0u);
    // The first region empties too, but only one empty region fits the bound, so the other is
    // given back.
    EXPECT_EQ(arena.CurrentUsage().emptyRegions, 1u);
    // The kept region serves the next chunk from its start.
    void* again = arena.Allocate(kChunk, true);
    EXPECT_EQ(arena.CurrentUsage().emptyRegions, 0u);
    // The kept region serves from its start, which sits on a multiple of the region size.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(again) % kRegion, 0u);
    arena.Free(again, kChunk);
    // Freeing null does nothing.
    arena.Free(nullptr, kChunk);
}

TEST(PageArena, RegionsTurnHugeOnceEnoughChunksAreAlive) {
    PageArena arena(kRegion, kRegion, 0);
    std::vector<void*> chunks;
    // 33 chunks: the first 16 fill region one, after which live bytes reach the threshold, so
    // regions two and three are huge.
    for (size_t i = 0; i < 2 * kRegion / kChunk + 1; ++i)
        chunks.push_back(arena.Allocate(kChunk, true));
    const PageArena::Usage usage = arena.CurrentUsage();
    EXPECT_EQ(usage.regions, 3u);
    EXPECT_EQ(usage.hugeRegions, 2u);  // the first region filled before any was huge
    EXPECT_EQ(usage.liveBytes, chunks.size() * kChunk);
    for (void* chunk : chunks)
        arena.Free(chunk, kChunk);
}

TEST(PageArena, TrimGivesBackThePagesPastTheUsedPartAndTheyServeLaterBlocks) {
    // A huge region from the start: where the system gives huge pages, the first block makes
    // all of it resident.
    constexpr size_t kHugeRegion = size_t{2} << 20;
    // With a threshold of 0 the single 2 MiB region is huge from the start.
    PageArena arena(kHugeRegion, 0, 0);
    auto* first = static_cast<unsigned char*>(arena.Allocate(kChunk, true));
    ASSERT_NE(first, nullptr);
    std::memset(first, 7, kChunk);
    // Trim gives back the pages past the used part, so only the first chunk's pages stay resident.
    arena.Trim();
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(kHugeRegion / page);
    ASSERT_EQ(::mincore(first, kHugeRegion, resident.data()), 0);
    for (size_t i = 0; i < resident.size(); ++i)
        EXPECT_EQ(resident[i] & 1, i < kChunk / page ? 1 : 0) << "page " << i;
    EXPECT_EQ(first[kChunk - 1], 7);

    auto* second = static_cast<unsigned char*>(arena.Allocate(kChunk, true));
    ASSERT_EQ(second, first + kChunk);
    // A page given back by Trim reads as zero when a later chunk uses it.
    EXPECT_EQ(second[0], 0);
    std::memset(second, 8, kChunk);
    EXPECT_EQ(first[kChunk - 1], 7);
    arena.Free(first, kChunk);
    arena.Free(second, kChunk);
    // With no region left, Trim has nothing to give back.
    arena.Trim();  // no region left
}
