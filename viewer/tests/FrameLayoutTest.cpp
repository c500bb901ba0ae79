// The frame's placement record, its checks, and the layout the frame writes on close and
// takes back at the next start, in a private registry on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/registry/RegKey.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempRegistry.h"
#include "testing/TestApplication.h"
#include "viewer/frame/FrameLayoutStore.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/tests/StandInRecordingWindow.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Encodes a placement and then overwrites only the low byte of the leading length field, so a
// record can claim a wrong length.
Bytes Record(int32_t length, int32_t show, QRect normal) {
    FramePlacement placement;
    placement.showState = show;
    placement.normal = normal;
    Bytes bytes = placement.Encode();
    bytes[0] = static_cast<uint8_t>(length);
    return bytes;
}

TEST(FramePlacementRecord, EncodesLittleEndianAndRejectsWhatIsNotAPlacement) {
    FramePlacement placement;
    placement.showState = FramePlacement::kShowMaximized;
    placement.minimizedPosition = {-1, 2};
    placement.normal = QRect(10, 20, 300, 400);
    const Bytes bytes = placement.Encode();
    // Fixed 44-byte record. The first 16 bytes hold the length 44, four zero bytes, the show state
    // 3 and the minimized x of -1 as FF FF FF FF.
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 16),
              (Bytes{44, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The normal rectangle is stored as left, top, right, bottom with exclusive edges: 10, 20,
    // 10+300 = 310 (0x136), 20+400 = 420 (0x1A4).
    EXPECT_EQ(Bytes(bytes.begin() + 28, bytes.end()),
              (Bytes{10, 0, 0, 0, 20, 0, 0, 0, 54, 1, 0, 0, 164, 1, 0, 0}));
    const std::optional<FramePlacement> back = FramePlacement::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->normal, placement.normal);
    EXPECT_EQ(back->minimizedPosition, placement.minimizedPosition);
    EXPECT_EQ(back->showState, 3);

    Bytes shortRecord = bytes;
    shortRecord.pop_back();
    Bytes longRecord = bytes;
    longRecord.push_back(0);
    Bytes wideRecord = bytes;  // left -2^31, right 2^31-1: wider than any int
    // Bytes 28..31 hold left and 36..39 hold right, so left becomes 0x80000000 and right
    // 0x7FFFFFFF, a width that no int can hold.
    for (size_t i : {28, 29, 30, 36, 37, 38}) {
        wideRecord[i] = i < 36 ? 0 : 0xFF;
    }
    wideRecord[31] = 0x80;
    wideRecord[39] = 0x7F;
    // Rejected cases: empty, 43 and 45 bytes, the overflowing width, show states 0 and 7, zero
    // width and zero height.
    for (const Bytes& bad : {Bytes{}, shortRecord, longRecord, wideRecord,
                             Record(44, 0, {0, 0, 10, 10}), Record(44, 7, {0, 0, 10, 10}),
                             Record(44, 1, {5, 5, 0, 10}), Record(44, 1, {5, 5, 10, 0})}) {
        EXPECT_FALSE(FramePlacement::Decode(bad)) << testing::PrintToString(bad);
    }
}

TEST(FramePlacementRecord, ClampKeepsTheFrameOnAScreenAndTallEnough) {
    const std::vector<QRect> screens{{0, 0, 800, 600}, {800, 0, 1000, 700}};
    const struct {
        QRect stored;
        QRect shown;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},
        {{100, 100, 400, 120}, {100, 100, 400, 300}},
        {{900, 50, 500, 500}, {900, 50, 500, 500}},
        {{5000, 5000, 400, 400}, {400, 200, 400, 400}},
        {{-50, 500, 2000, 2000}, {800, 0, 1000, 700}},
    };
    for (const auto& c : cases) {
        // 300 is the minimum height: the 120-pixel frame grows to 300. A frame on no screen is
        // moved to fit the first screen, and one bigger than every screen becomes the whole second
        // screen.
        EXPECT_EQ(ClampToScreens(c.stored, screens, 300), c.shown);
    }
}

class FrameLayout : public vora::testing::TempRegistryTest {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }

    // 0xDEAD is returned only if the query fails, and that failure is already reported by the
    // expectations.
    DWORD Value(const char* name) const {
        RegKey key;
        DWORD value = 0xDEAD;
        EXPECT_EQ(RegKey::Open(HKEY_CURRENT_USER, FrameLayoutStore::kKeyPath, &key), 0u);
        EXPECT_EQ(key.QueryDWord(name, &value), 0u) << name;
        return value;
    }
    // Writes raw bytes as the stored placement, so a test can plant any record.
    void Store(const Bytes& bytes) const {
        RegKey key;
        ASSERT_EQ(RegKey::Create(HKEY_CURRENT_USER, FrameLayoutStore::kKeyPath, &key), 0u);
        ASSERT_EQ(key.SetBinary("MainFrameWindowPlacement", bytes), 0u);
    }
    // The available geometry of the primary screen, the area the placement tests place frames in.
    QRect Screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    ScriptedPrompt prompt_;
    StandInRecordingWindowFactory windows_{prompt_};
};

TEST_F(FrameLayout, CloseWritesThePlacementAndTheBands) {
    const QRect where(Screen().left() + 40, Screen().top() + 30, 500, 350);
    {
        MainFrame frame(prompt_, windows_);
        frame.setGeometry(where);
        frame.show();
        // Shows Advanced (229), then hides Standard (228), so the written bands carry the break
        // that hiding Standard puts on band 2.
        frame.Actions().Action(229)->trigger();
        frame.Actions().Action(228)->trigger();
        frame.close();
    }
    EXPECT_EQ(Value("ReBarBandCount"), 3u);
    const DWORD ids[] = {0xEB00, 0xEB01, 0xEB02};
    const DWORD breaks[] = {0, 1, 1};
    for (int i = 0; i < 3; ++i) {
        const std::string prefix = "ReBar" + std::to_string(i) + "_";
        EXPECT_EQ(Value((prefix + "ID").c_str()), ids[i]);
        EXPECT_EQ(Value((prefix + "BreakLine").c_str()), breaks[i]);
        // Only checks that each band's width value exists; its amount depends on the layout.
        Value((prefix + "CX").c_str());
    }
    const std::optional<FramePlacement> stored = FrameLayoutStore::LoadPlacement();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->showState, FramePlacement::kShowNormal);
    EXPECT_EQ(stored->normal, where);

    // A second frame in the same registry must come back at exactly the geometry written on close.
    MainFrame again(prompt_, windows_);
    again.ShowWithStoredPlacement();
    EXPECT_EQ(again.geometry(), where);
    EXPECT_FALSE(again.isMaximized());
}

TEST_F(FrameLayout, RestartTakesOnlyASoundPlacement) {
    const QRect inside = Screen().adjusted(20, 20, -200, -200);
    const QRect fallback = Screen().adjusted(100, 100, -100, -100);
    QRect tooShort = inside;
    tooShort.setHeight(120);
    const struct {
        const char* what;
        Bytes stored;
        QRect shown;
        bool maximized;
    } cases[] = {
        {"maximised", Record(44, 3, inside), inside, true},
        {"minimised", Record(44, 2, inside), inside, false},
        {"too short", Record(44, 1, tooShort), QRect(inside.topLeft(), QSize(inside.width(), 300)),
         false},
        {"garbage", Bytes(44, 0xA5), fallback, false},
        {"truncated", Bytes(12, 0), fallback, false},
    };
    for (const auto& c : cases) {
        // Each case overwrites the stored value before a fresh frame reads it.
        Store(c.stored);
        MainFrame frame(prompt_, windows_);
        frame.ShowWithStoredPlacement();
        EXPECT_EQ(frame.isMaximized(), c.maximized) << c.what;
        EXPECT_FALSE(frame.isMinimized()) << c.what;
        EXPECT_EQ(c.maximized ? frame.normalGeometry() : frame.geometry(), c.shown) << c.what;
    }
}

}  // namespace
