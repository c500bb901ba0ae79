/*
 * Tests the pool that hands out fixed-size places, first directly and then through many EcgComplex
 * objects. Each test writes its own value into every place and reads it back, so places that
 * overlap show up as wrong bytes.
 */
#include "pipeline/adapter/EcgComplexPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "pipeline/adapter/EcgComplex.h"

namespace vora::adapter {
namespace {

TEST(EcgComplexPool, PlacesAreDistinctAlignedAndReusedAcrossBlocks) {
    constexpr size_t kBytes = 650;
    EcgComplexPool pool(kBytes, 4);
    std::vector<void*> places;
    for (int i = 0; i < 20; ++i) {  // blocks of one page: four, the last one partly used
        void* p = pool.Allocate();
        ASSERT_NE(p, nullptr);
        // Each place must meet the strictest scalar alignment, std::max_align_t.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
        std::memset(p, i, kBytes);  // a place overlapping another would spoil it
        places.push_back(p);
    }
    for (int i = 0; i < 20; ++i) {
        const auto* bytes = static_cast<const unsigned char*>(places[i]);
        // Checking the first and the last byte catches a place that overlaps its neighbour at
        // either end.
        EXPECT_EQ(bytes[0], i);
        EXPECT_EQ(bytes[kBytes - 1], i);
    }
    // Twenty allocations must give twenty distinct addresses.
    EXPECT_EQ(std::set<void*>(places.begin(), places.end()).size(), places.size());

    // Freeing place 5 and allocating again must return that same place. Freeing null in between
    // must not disturb this reuse.
    pool.Free(places[5]);
    pool.Free(nullptr);
    EXPECT_EQ(pool.Allocate(), places[5]);
    // Every place goes back to the pool, including places[5], which was handed out a second time.
    for (void* p : places)
        pool.Free(p);
}

TEST(EcgComplexPool, ComplexesKeepTheirValuesWhenOthersAreReleased) {
    std::vector<ComPtr<EcgComplex>> complexes;
    for (int i = 0; i < 200; ++i) {
        complexes.push_back(EcgComplex::CreateObject());
        ASSERT_TRUE(complexes.back());
        EcgComplexValues v;
        v.tqrs = i;
        v.complex.fill(static_cast<SHORT>(i));
        complexes.back()->Fill(v);
    }
    // Releasing every even complex frees half of them while the odd ones are still alive, and this
    // must not touch the odd ones' values.
    for (size_t i = 0; i < complexes.size(); i += 2)
        complexes[i] = nullptr;
    for (size_t i = 1; i < complexes.size(); i += 2) {
        int8_t tqrs = 0;
        const SHORT* samples = nullptr;
        ASSERT_EQ(complexes[i]->get_tqrs(&tqrs), S_OK);
        ASSERT_EQ(complexes[i]->get_complex(&samples), S_OK);
        // tqrs is an int8_t, so i goes through the same narrowing before the comparison: i = 131
        // reads back as 131 - 256 = -125.
        EXPECT_EQ(tqrs, static_cast<int8_t>(i));
        EXPECT_EQ(samples[kEcgComplexSamples - 1], static_cast<SHORT>(i));
    }
}

}  // namespace
}  // namespace vora::adapter
