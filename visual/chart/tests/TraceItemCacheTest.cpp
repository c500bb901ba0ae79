#include "visual/chart/TraceItemCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vora::visual {
namespace {

struct Item : CacheItemPlace {
    int id = 0;
};

// Items of different widths at scale 1: where a column starts depends on the anchor (an
// item ending at its time overlaps what lies before it by its own width) and the stack mode.
struct Case {
    LONG anchor;
    LONG stackMode;
    std::string columnStarts;
    int64_t maxWidth;
};

TEST(TraceItemCache, ColumnsByAnchorAndStackMode) {
    const Case cases[] = {
        {0, 1, "1101", 80}, {0, 0, "1101", 80},  {1, 1, "1101", 80},
        {1, 0, "1101", 80}, {2, 1, "1011", 150}, {2, 0, "1011", 50},
    };
    const std::pair<LONG, LONG> inserts[] = {{100, 50}, {170, 80}, {200, 10}, {400, 10}};
    for (const Case& c : cases) {
        TraceItemCache<Item> cache;
        cache.Columns().anchor = c.anchor;
        cache.Columns().stackMode = c.stackMode;
        cache.Clear();
        int id = 0;
        for (auto [t, width] : inserts) {
            Item item;
            item.id = ++id;
            cache.Insert(t, width, item);
        }
        std::string starts;
        for (const Item& i : cache.Items())
            starts += i.columnStart ? '1' : '0';
        EXPECT_EQ(starts, c.columnStarts) << "anchor " << c.anchor << " stack " << c.stackMode;
        EXPECT_EQ(cache.Columns().MaxWidth(), c.maxWidth)
            << "anchor " << c.anchor << " stack " << c.stackMode;
    }
}

std::vector<int> Ids(std::span<const Item> items) {
    std::vector<int> ids;
    for (const Item& i : items)
        ids.push_back(i.id);
    return ids;
}

TEST(TraceItemCache, SelectRangeWidensByTheWidestColumnAndScalesTime) {
    TraceItemCache<Item> cache;
    cache.Columns().msPerPixel = 1000;
    cache.Columns().anchor = 2;
    cache.Columns().stackMode = 1;
    int id = 0;
    for (auto [t, width] :
         {std::pair<LONG, LONG>{100999, 50}, {170000, 80}, {200000, 10}, {400000, 10}}) {
        Item item;
        item.id = ++id;
        cache.Insert(t, width, item);
    }
    EXPECT_EQ(cache.Items()[0].x, 100);  // truncated toward zero
    EXPECT_EQ(cache.Columns().MaxWidth(), 150);
    // Items from x >= 300 - 150 up to x <= 350 + 150.
    EXPECT_EQ(Ids(cache.SelectRange(300, 350)), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Ids(cache.SelectRange(-1000, -151)), std::vector<int>{});
    EXPECT_EQ(Ids(cache.SelectRange(INT32_MIN, INT32_MAX)), (std::vector<int>{1, 2, 3, 4}));
    // Clearing keeps the scale, stack mode and anchor, and the next item starts a column.
    cache.Clear();
    EXPECT_EQ(cache.Columns().MaxWidth(), 0);
    cache.Insert(-5000, 10, Item{});
    EXPECT_TRUE(cache.Items()[0].columnStart);
    EXPECT_EQ(cache.Items()[0].x, -5);
    EXPECT_EQ(cache.Columns().anchor, 2);
}

TEST(TraceItemCache, PositionsAtTheEndsOfTheTimeAxisDoNotWrap) {
    TraceItemCache<Item> cache;
    cache.Columns().stackMode = 1;
    cache.Insert(INT32_MAX - 5, 100, Item{});
    cache.Insert(INT32_MAX, 100, Item{});
    EXPECT_FALSE(cache.Items()[1].columnStart);
    EXPECT_EQ(cache.SelectRange(INT32_MAX, INT32_MAX).size(), 2u);
}

}  // namespace
}  // namespace vora::visual
