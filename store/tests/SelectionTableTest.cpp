// One table of selections by time, read by the template tracks (with the event after t2,
// and widened for drawing) and by the XML track (exactly the events within the times).
#include <gtest/gtest.h>

#include "store/NumericTracks.h"
#include "store/TrackXML.h"

using namespace vora::store;

namespace {

using Times = std::vector<LONG>;

// Walk restarts at MoveFirst and collects each event's time until IsAtEOF reports true, so it
// reads the whole range whatever the cursor's earlier position.
Times Walk(IRange* r) {
    Times out;
    for (r->MoveFirst();; r->MoveNext()) {
        VARIANT_BOOL eof = 0;
        r->IsAtEOF(&eof);
        if (eof == VARIANT_TRUE)
            break;
        LONG t = 0;
        r->Time(&t);
        out.push_back(t);
    }
    return out;
}

}  // namespace

TEST(SelectionTable, TemplateAndXmlTracksSelectTheirOwnWay) {
    const Times events{0, 10, 20, 30};
    auto byte = TrackByte::CreateObject();
    ComPtr<TrackXML> xml;
    ASSERT_EQ(TrackXML::TryCreateObject(&xml), S_OK);
    for (LONG t : events) {
        byte->AddEvent(t, 1);
        ComPtr<IUnknown> el;
        xml->CreateEventElement(Bstr("e"), &el);
        xml->AddEvent(t, el.Get());
    }
    struct Case {
        LONG t1, t2;
        Times templateTrack, widened, xmlTrack;
    };
    // For 10..20, the template track gives the events within the times plus the first after t2
    // (10, 20, 30). The widened run also adds the one before t1 (0). The XML track gives exactly
    // 10 and 20. For -50..-1, none lies within, so the template track still yields the event after
    // t2, which is 0.
    const Case cases[] = {
        {10, 20, {10, 20, 30}, {0, 10, 20, 30}, {10, 20}},
        {11, 19, {20}, {10, 20, 30}, {}},
        {31, 40, {}, {}, {}},
        {25, 5, {30}, {20, 30}, {}},
        {0, 30, {0, 10, 20, 30}, {0, 10, 20, 30}, {0, 10, 20, 30}},
        {-50, -1, {0}, {0, 10}, {}},
    };
    for (const Case& c : cases) {
        ComPtr<IRange> r;
        ASSERT_EQ(byte->GetRange(c.t1, c.t2, &r), S_OK);
        EXPECT_EQ(Walk(r.Get()), c.templateTrack) << c.t1 << ".." << c.t2;
        // Select with true returns the widened run as event indices from first up to, but not
        // including, end.
        EventRun run = byte->GetEvents().Select(c.t1, c.t2, true);
        Times widened;
        for (size_t i = run.first; i < run.end; ++i)
            widened.push_back(byte->GetEvents()[i].time);
        EXPECT_EQ(widened, c.widened) << c.t1 << ".." << c.t2 << " widened";
        ASSERT_EQ(xml->GetRange(c.t1, c.t2, &r), S_OK);
        EXPECT_EQ(Walk(r.Get()), c.xmlTrack) << c.t1 << ".." << c.t2 << " XML";
    }
}
