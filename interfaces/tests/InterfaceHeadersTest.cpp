#include <gtest/gtest.h>

#include "interfaces/Input.h"
#include "interfaces/Storage.h"

// The typed interfaces answer their own id and every id up their chain.
static_assert(std::is_same_v<ITrackByte::InterfaceBase, ITrack>);
static_assert(std::is_same_v<IRangeShort::InterfaceBase, IRange>);
static_assert(std::is_same_v<IEventXML::InterfaceBase, IEvent>);
static_assert(std::is_base_of_v<ITrack, ITrackDouble>);

TEST(InterfaceHeaders, KeepTheIdsAndValuesOfTheOriginal) {
    EXPECT_EQ(GuidToString(IRecording::iid), "{A672DE80-FA95-49D4-822A-BD1EDBE5A411}");
    EXPECT_EQ(GuidToString(ITrackShort::iid), "{102CB405-45DC-4290-8A25-62B02EE0A675}");
    EXPECT_EQ(GuidToString(IPlottable::iid), "{711F834F-C342-4A2E-A71B-28A40C14CB1B}");
    EXPECT_EQ(GuidToString(CLSID_TrackXML), "{3FD84653-E229-47AF-BAB4-87AAD3CA6E01}");
    EXPECT_EQ(GuidToString(IInputManager::iid), "{D02247D8-C1B8-404E-9B8E-4CBEABF4C3E2}");
    EXPECT_EQ(ttDouble, 7);
    EXPECT_EQ(DRAW_MODE_COUNT, 5);
    EXPECT_EQ(icsError, 8);
}
