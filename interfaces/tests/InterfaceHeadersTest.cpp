/*
 * Compile-time and runtime checks that the shared interface headers keep their inheritance chains,
 * identifiers and enumerator values. The static_asserts stop the build if a typed interface's
 * InterfaceBase alias no longer names its parent. The single test compares each GUID's
 * GuidToString text, and a few enum and count constants, against fixed literals, so a header edit
 * that shifts any of them fails here.
 */
#include <gtest/gtest.h>

#include "interfaces/Adapter.h"
#include "interfaces/Input.h"
#include "interfaces/RecordingContract.h"
#include "interfaces/Storage.h"
#include "interfaces/SupportedFormats.h"
#include "interfaces/VorParser.h"

// The typed interfaces answer their own id and every id up their chain.
static_assert(std::is_same_v<ITrackByte::InterfaceBase, ITrack>);
static_assert(std::is_same_v<IRangeShort::InterfaceBase, IRange>);
static_assert(std::is_same_v<IEventXML::InterfaceBase, IEvent>);
// is_base_of_v only needs ITrack somewhere up the chain, so this still passes if another interface
// is inserted between the two.
static_assert(std::is_base_of_v<ITrack, ITrackDouble>);

TEST(InterfaceHeaders, KeepTheIdsAndValuesOfTheOriginal) {
    EXPECT_EQ(GuidToString(IRecording::iid), "{A672DE80-FA95-49D4-822A-BD1EDBE5A411}");
    EXPECT_EQ(GuidToString(ITrackShort::iid), "{102CB405-45DC-4290-8A25-62B02EE0A675}");
    EXPECT_EQ(GuidToString(IPlottable::iid), "{711F834F-C342-4A2E-A71B-28A40C14CB1B}");
    EXPECT_EQ(GuidToString(CLSID_TrackXML), "{3FD84653-E229-47AF-BAB4-87AAD3CA6E01}");
    EXPECT_EQ(GuidToString(IInputManager::iid), "{D02247D8-C1B8-404E-9B8E-4CBEABF4C3E2}");
    // Enumerators are compared as plain integers, so reordering them or inserting one before these
    // changes the value and fails the test.
    EXPECT_EQ(ttDouble, 7);
    EXPECT_EQ(DRAW_MODE_COUNT, 5);
    EXPECT_EQ(icsError, 8);
    EXPECT_EQ(GuidToString(IParser::iid), "{9D63E00D-E0FD-470C-A44B-32AED723F531}");
    EXPECT_EQ(GuidToString(IVoraParser::iid), "{0CB342E0-7C6E-45B0-8A0F-7507A3ACE7E7}");
    EXPECT_EQ(GuidToString(_IVoraParserEvents::iid), "{2CA1272F-E594-4552-A5A2-373DB6BFE4B2}");
    EXPECT_EQ(GuidToString(_DVoraParserEvents::iid), "{204CD9C6-4A29-4122-83D9-136175E0C531}");
    EXPECT_EQ(GuidToString(CLSID_VoraParser), "{41DFD65F-06F3-4B1F-A64F-904A43ED2BEA}");
    EXPECT_EQ(GuidToString(LIBID_VorParser), "{1CD0295E-9C9A-4926-910E-D8123E1F6AD1}");
    EXPECT_EQ(stPreliminary, 2);
    EXPECT_EQ(GuidToString(_IInputEvents::iid), "{8498AF4C-ECCE-4C59-978B-139725B2739D}");
    EXPECT_EQ(GuidToString(IAdapter::iid), "{26F58355-C8D9-4596-AFE2-364B80F876AC}");
    EXPECT_EQ(GuidToString(ISimpleDraw::iid), "{CF21F8DB-A456-4B95-B0F0-390EA07BCF68}");
    EXPECT_EQ(GuidToString(CLSID_EcgComplex), "{3F692292-1237-4E42-9077-FB8E250DC079}");
}
