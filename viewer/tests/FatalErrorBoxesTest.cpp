// The fatal-error boxes: their texts, the cut at 1024 bytes, and messages that look like
// formats.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "testing/ScriptedPrompt.h"
#include "viewer/ViewerProgram.h"
#include "viewer/failures/FatalErrorBoxes.h"
#include "viewer/frame/MainFrame.h"

namespace {

// Sets errno first because the WIN32 box reports the current errno value in brackets; with ENOMEM
// that value is 12. The second argument is only the message, and 42 becomes the line of the
// location.
TEST(FatalErrorBoxes, EachBoxHasItsCaptionAndText) {
    ScriptedPrompt prompt;
    std::ostringstream err;
    FatalErrorBoxes boxes(&prompt, err);
    errno = ENOMEM;
    boxes.ReportFatalWin32Error("MainFrame.cpp", "Main window creation failed", 42);
    // The report must leave errno as it found it, so a caller can still read the error after the
    // box.
    EXPECT_EQ(errno, ENOMEM);
    boxes.ReportFatalComError("RecordingView.cpp", 7, "Unable to create MultiView ActiveX control",
                              static_cast<HRESULT>(0x80040154));
    // The message looks like a printf format but must appear word for word. The -3 is printed as a
    // signed decimal.
    boxes.ReportFatalError("x.cpp", 1, "Odd %s %d %n", -3);
    boxes.ReportFatalComError("y.cpp", 2, "Small", S_FALSE);

    const std::vector<PromptMessage> expected = {
        {"Main window creation failed (12)\n\nLocation: MainFrame.cpp(42)",
         "Fatal Application Error (WIN32)", PromptButtons::kOk, PromptIcon::kError},
        {"Unable to create MultiView ActiveX control (0x80040154)\n\nLocation: "
         "RecordingView.cpp(7)",
         "Fatal Application Error (COM)", PromptButtons::kOk, PromptIcon::kError},
        {"Odd %s %d %n (-3)\n\nLocation: x.cpp(1)", "Fatal Application Error (General)",
         PromptButtons::kOk, PromptIcon::kError},
        {"Small (0x1)\n\nLocation: y.cpp(2)", "Fatal Application Error (COM)", PromptButtons::kOk,
         PromptIcon::kError},
    };
    EXPECT_EQ(prompt.Shown(), expected);
    // `rfind(s, 0) == 0` tests that the standard error output starts with the first box, written
    // as caption, ": ", text and a newline.
    EXPECT_EQ(
        err.str().rfind("Fatal Application Error (WIN32): Main window creation failed (12)\n\n"
                        "Location: MainFrame.cpp(42)\n",
                        0),
        0u);
}

TEST(FatalErrorBoxes, LongTextsAreCutOnACharacterBoundary) {
    // 1023 bytes, then a three-byte character that would end at byte 1026.
    const std::string message = std::string(1023, 'a') + "\xE2\x82\xAC" + "tail";
    // The limit applies to the whole composed text, code and location included. So the euro sign,
    // which would end at byte 1026, is dropped whole, and everything after it goes too.
    const PromptMessage box = FatalErrorMessage(FatalErrorKind::kGeneral, message, 1, "f.cpp", 3);
    EXPECT_EQ(box.text, std::string(1023, 'a'));
    // 1022 bytes plus a two-byte character end exactly at the 1024-byte limit, so the character
    // stays and only "b" and the rest are cut.
    const std::string twoBytes = std::string(1022, 'a') + "\xC3\xBC" + "b";
    EXPECT_EQ(FatalErrorMessage(FatalErrorKind::kGeneral, twoBytes, 1, "f.cpp", 3).text,
              std::string(1022, 'a') + "\xC3\xBC");
    EXPECT_EQ(CutUtf8("short", kFatalErrorTextLimit), "short");
}

TEST(FatalErrorBoxes, WithoutAnApplicationOnlyStandardErrorHearsOfIt) {
    std::ostringstream err;
    // With no prompt, the report reaches only the stream.
    FatalErrorBoxes boxes(nullptr, err);
    boxes.ReportFatalError("f.cpp", 9, "Nothing to show it on", 5);
    EXPECT_EQ(
        err.str(),
        "Fatal Application Error (General): Nothing to show it on (5)\n\nLocation: f.cpp(9)\n");
}

TEST(FatalErrorBoxes, AFrameThatCannotBeCreatedIsReported) {
    ScriptedPrompt prompt;
    std::ostringstream err;
    FatalErrorBoxes boxes(&prompt, err);
    // The factory throws, so CreateMainFrame must return null and show one WIN32 box carrying
    // errno, here EAGAIN, which is 11.
    errno = EAGAIN;
    EXPECT_EQ(
        CreateMainFrame([]() -> std::unique_ptr<MainFrame> { throw std::bad_alloc(); }, boxes),
        nullptr);
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_EQ(prompt.Shown()[0].caption, "Fatal Application Error (WIN32)");
    EXPECT_EQ(prompt.Shown()[0].text.rfind("Main window creation failed (11)\n\nLocation: ", 0),
              0u);
}

}  // namespace
