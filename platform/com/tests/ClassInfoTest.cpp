/*
 * Checks that ProvideClassInfo2 reports the default source dispatch interface. It must give
 * GUID_NULL when the class names no event interface and the named interface otherwise. It must
 * also give E_INVALIDARG for another GUID kind, E_POINTER for a null out pointer, and E_NOTIMPL
 * from GetClassInfo.
 */
#include <gtest/gtest.h>

#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"

namespace {

struct IMain : IUnknown {
    VORA_INTERFACE(IMain, IUnknown, "{11111111-4444-0000-0000-000000000001}")
};
struct DEvents : IDispatch {
    VORA_INTERFACE(DEvents, IDispatch, "{11111111-4444-0000-0000-000000000002}")
};
class CustomSource : public ComObject<CustomSource, IMain, ProvideClassInfo2<>> {};
class DispatchSource : public ComObject<DispatchSource, IMain, ProvideClassInfo2<DEvents>> {};

template <class T>
ComPtr<IProvideClassInfo2> ClassInfoOf() {
    ComPtr<IMain> main(T::CreateObject().Get());
    return main.template As<IProvideClassInfo2>();
}

TEST(ProvideClassInfo2, AnswersTheDefaultSourceDispatchInterface) {
    ComPtr<IProvideClassInfo2> custom = ClassInfoOf<CustomSource>();
    ComPtr<IProvideClassInfo2> disp = ClassInfoOf<DispatchSource>();
    ASSERT_TRUE(custom && disp);
    EXPECT_TRUE(custom.As<IProvideClassInfo>());

    // g starts as a non-null GUID, so the following check proves the call wrote GUID_NULL.
    GUID g = DEvents::iid;
    EXPECT_EQ(custom->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &g), S_OK);
    EXPECT_EQ(g, GUID_NULL);
    EXPECT_EQ(disp->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &g), S_OK);
    EXPECT_EQ(g, DEvents::iid);
    // Any kind other than the default source dispatch one is refused.
    EXPECT_EQ(disp->GetGUID(2, &g), E_INVALIDARG);
    EXPECT_EQ(disp->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, nullptr), E_POINTER);

    ComPtr<ITypeInfo> ti;
    EXPECT_EQ(custom->GetClassInfo(&ti), E_NOTIMPL);
    EXPECT_FALSE(ti);
    EXPECT_EQ(custom->GetClassInfo(nullptr), E_POINTER);
}

}  // namespace
