/*
 * Tests for VisualGroup. The group keeps named IVisual members and hands each the current
 * recording and time offset when it joins and whenever either changes. For members that expose
 * _IVisualEvents, it connects a sink that forwards TimeOffsetChanged to the owner. FakeView has
 * both an offset and events, while FakePrinter refuses the offset calls and has no connection
 * point, so each test can tell which members the group reaches and through which route. The
 * lifetime test checks that the group and its members hold no references that would keep each
 * other alive.
 */
#include "visual/chart/VisualGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/Recording.h"

namespace vora::visual {
namespace {

// A view that reports its user's moves.
class FakeView : public ComObject<FakeView, IVisual, ConnectionPointContainer> {
  public:
    HRESULT get_Recording(IRecording** pVal) override { return recording.CopyTo(pVal); }
    // Counts each recording handed in; the stored pointer is what the tests compare.
    HRESULT put_Recording(IRecording* v) override {
        recording = v;
        ++recordingCalls;
        return S_OK;
    }
    HRESULT get_TimeOffset(LONG* pVal) override {
        *pVal = offset;
        return S_OK;
    }
    HRESULT put_TimeOffset(LONG v) override {
        offset = v;
        return S_OK;
    }
    HRESULT UserMovedTo(LONG v) {
        // Calls TimeOffsetChanged on every sink connected to this view, as a user move would.
        return events.Fire([&](_IVisualEvents& s) { return s.TimeOffsetChanged(v); });
    }

    ComPtr<IRecording> recording;
    int recordingCalls = 0;
    // Starts at -1 so that a value pushed by the group is visible.
    LONG offset = -1;
    ConnectionPoint<_IVisualEvents> events{this};
};

// A member without events and without an offset of its own, as the event-log printer.
class FakePrinter : public ComObject<FakePrinter, IVisual> {
  public:
    HRESULT get_Recording(IRecording** pVal) override { return recording.CopyTo(pVal); }
    HRESULT put_Recording(IRecording* v) override {
        recording = v;
        return S_OK;
    }
    // E_NOTIMPL from both offset calls; the tests expect the group still to accept this member and
    // hand it the recording.
    HRESULT get_TimeOffset(LONG*) override { return E_NOTIMPL; }
    HRESULT put_TimeOffset(LONG) override { return E_NOTIMPL; }
    ComPtr<IRecording> recording;
};

struct Owner {
    // Records every offset the group forwards, in order.
    HRESULT TimeOffsetChanged(LONG offset) {
        moves.push_back(offset);
        return S_OK;
    }
    std::vector<LONG> moves;
};

class VisualGroupTest : public ::testing::Test {
  protected:
    Owner owner_;
    // owner_ is declared first, so it is built before the group that points at it and outlives it.
    VisualGroup<Owner> group_{&owner_};
    ComPtr<vora::store::Recording> recording_ = vora::store::Recording::CreateObject();
};

TEST_F(VisualGroupTest, MembersGetTheRecordingAndOffsetWhenTheyJoinAndLater) {
    // An offset set without members is only stored; members joining later get it.
    ASSERT_EQ(group_.put_TimeOffset(300000), S_OK);
    ASSERT_EQ(group_.put_Recording(recording_.Get()), S_OK);
    auto view = FakeView::CreateObject();
    auto printer = FakePrinter::CreateObject();
    ASSERT_EQ(group_.AddVisual(Bstr("Main"), view->Identity()), S_OK);
    ASSERT_EQ(group_.AddVisual(Bstr("Print"), printer->Identity()), S_OK);
    EXPECT_EQ(view->recording.Get(), static_cast<IRecording*>(recording_.Get()));
    EXPECT_EQ(view->offset, 300000);
    EXPECT_EQ(printer->recording.Get(), static_cast<IRecording*>(recording_.Get()));
    // Later changes go to the present members too.
    group_.put_TimeOffset(5);
    EXPECT_EQ(view->offset, 5);
    // A null recording is passed on as well, clearing it in both members.
    group_.put_Recording(nullptr);
    EXPECT_FALSE(view->recording);
    EXPECT_FALSE(printer->recording);
}

TEST_F(VisualGroupTest, MembersWithEventsReportMovesToTheOwner) {
    auto view = FakeView::CreateObject();
    auto printer = FakePrinter::CreateObject();
    group_.AddVisual(Bstr("Main"), view->Identity());
    group_.AddVisual(Bstr("Print"), printer->Identity());
    // Only the view can report a move; the printer has no events to connect.
    view->UserMovedTo(42);
    EXPECT_EQ(owner_.moves, std::vector<LONG>{42});
    // Joining connects exactly one sink per member with events.
    EXPECT_EQ(view->events.ConnectionCount(), 1u);
}

TEST_F(VisualGroupTest, ReplacingOrRemovingAMemberStopsListeningToIt) {
    auto first = FakeView::CreateObject();
    auto second = FakeView::CreateObject();
    group_.AddVisual(Bstr("Main"), first->Identity());
    // Adding under a name already taken replaces the member and disconnects the old one, so its
    // moves no longer reach the owner.
    ASSERT_EQ(group_.AddVisual(Bstr("Main"), second->Identity()), S_OK);
    EXPECT_EQ(first->events.ConnectionCount(), 0u);
    first->UserMovedTo(1);
    second->UserMovedTo(2);
    EXPECT_EQ(owner_.moves, std::vector<LONG>{2});
    ComPtr<IVisual> got;
    ASSERT_EQ(group_.GetVisual(Bstr("Main"), &got), S_OK);
    EXPECT_EQ(got.Get(), static_cast<IVisual*>(second.Get()));
    got = nullptr;
    // Removing disconnects the member's sink; a second removal of the same name fails.
    ASSERT_EQ(group_.RemoveVisual(Bstr("Main")), S_OK);
    EXPECT_EQ(second->events.ConnectionCount(), 0u);
    EXPECT_EQ(group_.RemoveVisual(Bstr("Main")), E_INVALIDARG);
    EXPECT_EQ(group_.GetVisual(Bstr("Main"), &got), E_INVALIDARG);
    // A null out pointer is checked before the name is looked up.
    EXPECT_EQ(group_.GetVisual(Bstr("Main"), nullptr), E_POINTER);
}

TEST_F(VisualGroupTest, RejectsWhatIsNotAVisual) {
    EXPECT_EQ(group_.AddVisual(Bstr("X"), nullptr), E_INVALIDARG);
    // A member must answer IVisual and have a non-empty name; every rejected add leaves the group
    // empty.
    EXPECT_EQ(group_.AddVisual(Bstr("X"), recording_->Identity()), E_INVALIDARG);
    EXPECT_EQ(group_.AddVisual(Bstr(), FakeView::CreateObject()->Identity()), E_INVALIDARG);
    EXPECT_EQ(group_.Count(), 0u);
}

TEST(VisualGroupLifetime, NeitherSideKeepsTheOtherAlive) {
    auto view = FakeView::CreateObject();
    std::vector<ConnectionPoint<_IVisualEvents>::SinkEntry> kept;
    Owner owner;
    {
        VisualGroup<Owner> group(&owner);
        group.AddVisual(Bstr("Main"), view->Identity());
        // Copying the sink list keeps the sink object alive after the group is gone.
        kept = view->events.Sinks();  // a member that holds on to its sink too long
        ASSERT_EQ(kept.size(), 1u);
    }
    // Destroying the group disconnects it from its members.
    EXPECT_EQ(view->events.ConnectionCount(), 0u);
    // The group is gone: its sink no longer reaches the owner.
    EXPECT_EQ(kept[0].sink->TimeOffsetChanged(7), S_OK);
    EXPECT_TRUE(owner.moves.empty());
    view->AddRef();
    // After AddRef, Release returning 1 shows that no reference is left apart from the test's own.
    EXPECT_EQ(view->Release(), 1u);  // only the test holds the member
}

}  // namespace
}  // namespace vora::visual
