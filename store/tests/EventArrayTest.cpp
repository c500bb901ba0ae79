#include <gtest/gtest.h>

#include <string>

#include "store/EventArray.h"
#include "store/RangeCursor.h"

using namespace vora::store;

namespace {

std::vector<LONG> Times(const EventArray<char>& a, EventRun run) {
    std::vector<LONG> out;
    for (size_t i = run.first; i < run.end; ++i)
        out.push_back(a[i].time);
    return out;
}

EventArray<char> Track(std::initializer_list<LONG> times) {
    EventArray<char> a;
    for (LONG t : times)
        a.Add(t, 'x');
    return a;
}

}  // namespace

TEST(EventArray, EqualTimesGoAfterExistingOnesAndLookupsFindTheFirst) {
    EventArray<char> a;
    EXPECT_EQ(a.LastEventTime(), -1);
    EXPECT_EQ(a.Find(0), a.Size());
    a.Add(10, 'p');
    a.Add(20, 'a');
    a.Add(20, 'b');
    EXPECT_EQ(a.Add(15, 'q'), 1u);
    EXPECT_EQ(Times(a, a.All()), (std::vector<LONG>{10, 15, 20, 20}));
    EXPECT_EQ(a[2].value, 'a');
    EXPECT_EQ(a[3].value, 'b');
    EXPECT_EQ(a.LastEventTime(), 20);  // the out-of-order 15 does not move it
    EXPECT_EQ(a.ChangeCount(), 4);
    EXPECT_EQ(a.Find(20), 2u);
    EXPECT_EQ(a.Find(21), a.Size());
    EXPECT_EQ(a.Find(5), a.Size());
    // Equal to an out-of-order time: after the existing one; before everything: at the front.
    EXPECT_EQ(a.Add(15, 'r'), 2u);
    EXPECT_EQ(a.Add(-5, 's'), 0u);
    EXPECT_EQ(Times(a, a.All()), (std::vector<LONG>{-5, 10, 15, 15, 20, 20}));
    EXPECT_EQ(a[3].value, 'r');
}

TEST(EventArray, SelectionTable) {
    const EventArray<char> a = Track({0, 10, 20, 30});
    struct Case {
        LONG t1, t2;
        bool widen;
        std::vector<LONG> expected;
    };
    const Case cases[] = {
        {10, 20, false, {10, 20, 30}},  // plus the first event after t2
        {11, 19, false, {20}},
        {31, 40, false, {}},
        {25, 5, false, {30}},  // t1 > t2: only the first event at or after t1
        {0, 30, false, {0, 10, 20, 30}},
        {-100, -50, false, {0}},
        {11, 19, true, {10, 20, 30}},
        {31, 40, true, {}},  // nothing at or after t1: empty although 30 lies before
        {10, 10, true, {0, 10, 20, 30}},
        {0, 0, true, {0, 10, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Times(a, a.Select(c.t1, c.t2, c.widen)), c.expected)
            << c.t1 << ".." << c.t2 << (c.widen ? " widened" : "");
    }
    EXPECT_TRUE(EventArray<char>().Select(0, 1000, true).Empty());
}

// Several chunks' worth of events: appending never moves an event already held, an
// out-of-order event shifts the later ones across chunk boundaries, and lookups and
// selections find events in any chunk.
TEST(EventArray, EventsSpanningChunks) {
    using Strings = EventArray<std::string>;
    const size_t n = 3 * Strings::kChunkEntries + 5;
    Strings a;
    for (size_t i = 0; i < n; ++i)
        a.Add(static_cast<LONG>(10 * i), std::to_string(i));
    const std::string* first = &a[0].value;
    const std::string* last = &a[n - 1].value;
    a.Add(static_cast<LONG>(10 * n), "after");
    EXPECT_EQ(&a[0].value, first);
    EXPECT_EQ(&a[n - 1].value, last);

    // Just before the second chunk's first event: every later event moves up by one.
    const size_t at = Strings::kChunkEntries;
    EXPECT_EQ(a.Add(static_cast<LONG>(10 * at - 5), "late"), at);
    ASSERT_EQ(a.Size(), n + 2);
    EXPECT_EQ(a[at - 1].value, std::to_string(at - 1));
    EXPECT_EQ(a[at].value, "late");
    EXPECT_EQ(a[at + 1].value, std::to_string(at));
    EXPECT_EQ(a[2 * Strings::kChunkEntries].value, std::to_string(2 * Strings::kChunkEntries - 1));
    EXPECT_EQ(a[n + 1].value, "after");
    for (size_t i = 1; i < a.Size(); ++i)
        ASSERT_LE(a[i - 1].time, a[i].time) << i;

    const LONG mid = static_cast<LONG>(10 * (2 * Strings::kChunkEntries + 3));
    EXPECT_EQ(a[a.Find(mid)].time, mid);
    EXPECT_EQ(a.Find(mid + 1), a.Size());
    const EventRun run = a.Select(mid, mid + 10, true);
    ASSERT_EQ(run.Count(), 5u);
    EXPECT_EQ(a[run.first].time, mid - 10);
    EXPECT_EQ(a[run.end - 1].time, mid + 30);
    EXPECT_EQ(a.LowerBound(mid, run.first + 1), a.Find(mid));
}

TEST(RangeCursor, WalksForwardsToEof) {
    EventArray<char> a = Track({10, 20, 30});
    RangeCursor c(a.All());
    size_t i = 99;
    EXPECT_FALSE(c.IsAtEOF());
    ASSERT_EQ(c.Current(a.Size(), &i), S_OK);
    EXPECT_EQ(a[i].time, 10);
    EXPECT_EQ(c.MoveNext(), S_OK);
    EXPECT_EQ(c.MoveNext(), S_OK);
    ASSERT_EQ(c.Current(a.Size(), &i), S_OK);
    EXPECT_EQ(a[i].time, 30);
    EXPECT_EQ(c.MoveNext(), S_OK);
    EXPECT_TRUE(c.IsAtEOF());
    EXPECT_EQ(c.Current(a.Size(), &i), E_FAIL);
    EXPECT_EQ(c.MoveNext(), E_FAIL);
    EXPECT_TRUE(c.IsAtEOF());
}

TEST(RangeCursor, WalksBackwardsToTheBofMark) {
    EventArray<char> a = Track({10, 20, 30});
    RangeCursor c(a.All());
    size_t i = 0;
    EXPECT_EQ(c.MoveLast(), S_OK);
    c.Current(a.Size(), &i);
    EXPECT_EQ(a[i].time, 30);
    c.MovePrevious();
    c.MovePrevious();
    EXPECT_FALSE(c.IsAtBOF());
    EXPECT_EQ(c.MovePrevious(), S_OK);  // on the first event: mark, do not move
    EXPECT_TRUE(c.IsAtBOF());
    ASSERT_EQ(c.Current(a.Size(), &i), S_OK);
    EXPECT_EQ(a[i].time, 10);
    c.MoveNext();
    EXPECT_FALSE(c.IsAtBOF());
    c.Current(a.Size(), &i);
    EXPECT_EQ(a[i].time, 20);
    c.MovePrevious();
    c.MovePrevious();
    EXPECT_TRUE(c.IsAtBOF());
    c.MoveFirst();
    EXPECT_FALSE(c.IsAtBOF());
    // From EOF, MovePrevious steps back onto the last event.
    c.MoveLast();
    c.MoveNext();
    c.MovePrevious();
    c.Current(a.Size(), &i);
    EXPECT_EQ(a[i].time, 30);
}

TEST(RangeCursor, EmptyRunIsAtBofAndEof) {
    RangeCursor c(EventRun{3, 3});
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_TRUE(c.IsAtBOF());
    EXPECT_TRUE(c.IsAtEOF());
    EXPECT_EQ(c.MoveFirst(), S_OK);
    EXPECT_EQ(c.MoveLast(), E_FAIL);
    EXPECT_EQ(c.MovePrevious(), S_OK);
    EXPECT_EQ(c.MoveNext(), E_FAIL);
    size_t i = 7;
    EXPECT_EQ(c.Current(3, &i), E_FAIL);
    EXPECT_EQ(i, 7u);
}

TEST(RangeCursor, MoveToStartsFromTheFirstEvent) {
    RangeCursor c(EventRun{1, 4});
    size_t i = 0;
    c.MovePrevious();  // BOF mark
    EXPECT_EQ(c.MoveTo(0), S_OK);
    EXPECT_TRUE(c.IsAtBOF());  // n == 0 leaves the mark
    EXPECT_EQ(c.MoveTo(2), S_OK);
    EXPECT_FALSE(c.IsAtBOF());
    c.Current(10, &i);
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(c.MoveTo(3), E_INVALIDARG);
    c.Current(10, &i);
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(c.MoveTo(-1), E_INVALIDARG);
    EXPECT_EQ(c.Count(), 3);
}

TEST(RangeCursor, NeverReadsPastTheArrayItWasMadeFor) {
    RangeCursor c(EventRun{0, 5});
    c.MoveLast();
    size_t i = 0;
    EXPECT_EQ(c.Current(5, &i), S_OK);
    EXPECT_EQ(c.Current(4, &i), E_FAIL);  // a shorter array than the run: refused
}
