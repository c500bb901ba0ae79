/*
 * Checks per-thread error information. ReportError stores a record and returns its code.
 * GetErrorInfo takes the record away, so a second read gives S_FALSE. A succeeding call does not
 * clear it, a later report replaces an earlier one, and SetErrorInfo with null clears it. Each
 * thread keeps its own record. SupportErrorInfo answers S_OK only for the interfaces it lists.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/com/ErrorInfo.h"

namespace {

constexpr IID kIid = MakeGuid("{B10959A8-B6EB-4C11-8292-EFFC5592918E}");

struct Taken {
    HRESULT hr;
    std::string description, source;
    GUID iid;
};

// Reads and empties the thread's record. hr is GetErrorInfo's result, and the text fields stay
// empty when nothing was stored.
Taken Take() {
    ComPtr<IErrorInfo> info;
    Taken t{GetErrorInfo(0, &info), {}, {}, GUID_NULL};
    if (info) {
        Bstr d, s;
        EXPECT_EQ(info->GetDescription(&d), S_OK);
        EXPECT_EQ(info->GetSource(&s), S_OK);
        EXPECT_EQ(info->GetGUID(&t.iid), S_OK);
        t.description = d.Str();
        t.source = s.Str();
    }
    return t;
}

HRESULT FailingCall() {
    return ReportError("Inmora.FileInput.1", kIid, "File not found.", E_FAIL);
}
HRESULT SucceedingCall() {
    return S_OK;
}

TEST(ErrorInfo, ReadingTakesItAndSuccessDoesNotClearIt) {
    ASSERT_EQ(FailingCall(), E_FAIL);
    ASSERT_EQ(SucceedingCall(), S_OK);
    Taken t = Take();
    // S_OK because a record was present. The next Take finds none.
    EXPECT_EQ(t.hr, S_OK);
    EXPECT_EQ(t.description, "File not found.");
    EXPECT_EQ(t.source, "Inmora.FileInput.1");
    EXPECT_EQ(t.iid, kIid);
    EXPECT_EQ(Take().hr, S_FALSE);  // taken

    // A later failure replaces an earlier one; SetErrorInfo(null) clears.
    ReportError("A", GUID_NULL, "first", E_FAIL);
    ReportError("B", GUID_NULL, "second", E_FAIL);
    EXPECT_EQ(Take().description, "second");
    ReportError("A", GUID_NULL, "first", E_FAIL);
    // Setting null removes the record that "first" left.
    EXPECT_EQ(SetErrorInfo(0, nullptr), S_OK);
    EXPECT_EQ(Take().hr, S_FALSE);
}

TEST(ErrorInfo, EachThreadHasItsOwn) {
    ReportError("main", GUID_NULL, "on main", E_FAIL);
    Taken other{};
    // A new thread sees none of main's record, and a worker's record never reaches main.
    std::thread([&] { other = Take(); }).join();
    EXPECT_EQ(other.hr, S_FALSE);
    std::thread([] { ReportError("worker", GUID_NULL, "left behind", E_FAIL); }).join();
    EXPECT_EQ(Take().description, "on main");
}

TEST(ErrorInfo, Arguments) {
    EXPECT_EQ(GetErrorInfo(0, nullptr), E_POINTER);
    // Only 0 is accepted as the first argument.
    EXPECT_EQ(SetErrorInfo(1, nullptr), E_INVALIDARG);
    ComPtr<IErrorInfo> info = CreateErrorInfo("d", "s", GUID_NULL);
    EXPECT_EQ(info->GetDescription(nullptr), E_POINTER);
    EXPECT_EQ(info->GetSource(nullptr), E_POINTER);
    EXPECT_EQ(info->GetGUID(nullptr), E_POINTER);
}

struct IFoo : IUnknown {
    VORA_INTERFACE(IFoo, IUnknown, "{11111111-2222-0000-0000-000000000001}")
};
struct IBar : IUnknown {
    VORA_INTERFACE(IBar, IUnknown, "{11111111-2222-0000-0000-000000000002}")
};
// SupportErrorInfo<IFoo> makes InterfaceSupportsErrorInfo give S_OK for IFoo and S_FALSE for
// anything else.
class Reporter : public ComObject<Reporter, IFoo, IBar, SupportErrorInfo<IFoo>> {};

TEST(ErrorInfo, SupportErrorInfoAnswersForTheListedInterfacesOnly) {
    ComPtr<Reporter> r = Reporter::CreateObject();
    ComPtr<ISupportErrorInfo> s = ComPtr<IFoo>(r.Get()).As<ISupportErrorInfo>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->InterfaceSupportsErrorInfo(IFoo::iid), S_OK);
    EXPECT_EQ(s->InterfaceSupportsErrorInfo(IBar::iid), S_FALSE);
}

}  // namespace
