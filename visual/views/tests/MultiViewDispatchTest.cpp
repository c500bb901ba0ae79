/*
 * Tests the composite view's IDispatch. It covers name lookup, the counts and named arguments each
 * member accepts, conversion of argument types with the failing argument's index, results returned
 * as VARIANTs, and copying a member's error information into EXCEPINFO. The Invoke helper takes
 * arguments in declaration order and reverses them into DISPPARAMS, as IDispatch expects. It also
 * pre-fills the result and argErr, so the tests can see what the view overwrites. Dispatch ids are
 * used as bare numbers, and each test shows which member an id reaches.
 */
#include "visual/views/MultiViewDispatch.h"

#include <gtest/gtest.h>

#include "platform/com/ErrorInfo.h"
#include "visual/views/tests/MultiViewFixture.h"

namespace vora::visual::testing {
namespace {

// Invoke through the view's IDispatch with the arguments in declaration order.
struct Call {
    DISPID dispid;
    uint16_t flags;
    std::vector<Variant> args;
    // If set, the call carries DISPID_PROPERTYPUT as its only named argument, which is how a
    // property put marks its value.
    bool namedPut = false;
};

struct Outcome {
    HRESULT hr;
    Variant result;
    // Starts at 99 so a test can tell whether Invoke wrote an index.
    UINT argErr;
    EXCEPINFO excepInfo;
};

Outcome Invoke(IDispatch* disp, const Call& c) {
    // DISPPARAMS stores the last argument first. After the reversal, argErr 0 means the last
    // declared argument.
    std::vector<Variant> reversed(c.args.rbegin(), c.args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    // Fields in order: arguments, named ids, argument count, named count.
    DISPPARAMS params{reversed.data(), c.namedPut ? &put : nullptr,
                      static_cast<UINT>(reversed.size()), c.namedPut ? 1u : 0u};
    Outcome o{E_UNEXPECTED, Variant(), 99u, EXCEPINFO{}};
    // Pre-filled with a BSTR so a test can check that a failed call resets the result to VT_EMPTY.
    o.result = Variant("stale");
    o.hr = disp->Invoke(c.dispid, c.flags, &params, &o.result, &o.excepInfo, &o.argErr);
    return o;
}

DISPID IdOf(IDispatch* disp, const char* name) {
    DISPID id = 12345;
    const HRESULT hr = disp->GetIDsOfNames(name, &id);
    // On failure the HRESULT itself is returned in place of the id, so one EXPECT_EQ checks either
    // outcome.
    return SUCCEEDED(hr) ? id : hr;
}

TEST_F(MultiViewTest, DispatchEdgeCases) {
    ComPtr<MultiView> view = MakeView();
    ComPtr<IDispatch> d;
    ASSERT_EQ(view->QueryInterface(IID_IDispatch, d.AsVoidOut()), S_OK);
    IDispatch* disp = d.Get();

    // The five cases of the view's contract.
    EXPECT_EQ(IdOf(disp, "overviewvisible"), 3);
    // "overviewvisible" in lower case finds id 3, so lookup ignores case. "Visible" names no
    // member.
    EXPECT_EQ(IdOf(disp, "Visible"), DISP_E_UNKNOWNNAME);
    view->put_OverviewVisible(VARIANT_FALSE);
    // An I4 of -1 puts the overview on, and the getter then reads VARIANT_TRUE.
    Outcome shown = Invoke(disp, {3, DISPATCH_PROPERTYPUT, {Variant::I4(-1)}, true});
    EXPECT_EQ(shown.hr, S_OK);
    VARIANT_BOOL visible = 0;
    view->get_OverviewVisible(&visible);
    EXPECT_EQ(visible, VARIANT_TRUE);
    Outcome text = Invoke(disp, {3, DISPATCH_PROPERTYPUT, {Variant("perhaps")}, true});
    EXPECT_EQ(text.hr, DISP_E_TYPEMISMATCH);
    // The single argument is index 0.
    EXPECT_EQ(text.argErr, 0u);
    // Id 1 is the path property, so calling it as a method reports no member.
    EXPECT_EQ(Invoke(disp, {1, DISPATCH_METHOD, {}}).hr, DISP_E_MEMBERNOTFOUND);
}

TEST_F(MultiViewTest, DispatchArgumentRules) {
    ComPtr<MultiView> view = MakeView();
    ComPtr<IDispatch> d;
    ASSERT_EQ(view->QueryInterface(IID_IDispatch, d.AsVoidOut()), S_OK);
    IDispatch* disp = d.Get();
    const Variant one = Variant::I4(1);
    struct Case {
        const char* what;
        Call call;
        HRESULT hr;
    } cases[] = {
        {"four arguments", {9, DISPATCH_METHOD, {one, one, one, one}}, DISP_E_BADPARAMCOUNT},
        {"get with an argument", {2, DISPATCH_PROPERTYGET, {one}}, DISP_E_BADPARAMCOUNT},
        {"put without one", {2, DISPATCH_PROPERTYPUT, {}}, DISP_E_BADPARAMCOUNT},
        {"method with arguments", {10, DISPATCH_METHOD, {one}}, DISP_E_BADPARAMCOUNT},
        {"one tab argument", {7, DISPATCH_METHOD, {Variant("Cap")}}, DISP_E_BADPARAMCOUNT},
        {"unknown id", {11, DISPATCH_PROPERTYGET, {}}, DISP_E_MEMBERNOTFOUND},
        {"id 0", {0, DISPATCH_PROPERTYGET, {}}, DISP_E_MEMBERNOTFOUND},
        {"put of an offset", {2, DISPATCH_PROPERTYPUT, {Variant("1500")}, true}, S_OK},
        {"Init as a property", {10, DISPATCH_PROPERTYGET, {}}, S_OK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Invoke(disp, c.call).hr, c.hr) << c.what;
    LONG offset = 0;
    view->get_Offset(&offset);
    EXPECT_EQ(offset, 1500);

    // Named arguments other than the put's value.
    DISPID named[2] = {DISPID_PROPERTYPUT, 5};
    Variant arg[2] = {one, one};
    DISPPARAMS twoNamed{arg, named, 2, 2};
    EXPECT_EQ(disp->Invoke(2, DISPATCH_PROPERTYPUT, &twoNamed, nullptr, nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    // One named argument that is not DISPID_PROPERTYPUT is also refused.
    DISPPARAMS otherName{arg, named + 1, 1, 1};
    EXPECT_EQ(disp->Invoke(2, DISPATCH_PROPERTYPUT, &otherName, nullptr, nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    // A null parameter block gives DISP_E_BADVARTYPE, not E_INVALIDARG.
    EXPECT_EQ(disp->Invoke(2, DISPATCH_PROPERTYGET, nullptr, nullptr, nullptr, nullptr),
              DISP_E_BADVARTYPE);
    // An argument count of 1 with no argument array is refused.
    DISPPARAMS noArray{nullptr, nullptr, 1, 0};
    EXPECT_EQ(disp->Invoke(2, DISPATCH_PROPERTYPUT, &noArray, nullptr, nullptr, nullptr),
              E_INVALIDARG);

    // No type information on this platform.
    UINT count = 5;
    EXPECT_EQ(disp->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    ITypeInfo* info = nullptr;
    EXPECT_EQ(disp->GetTypeInfo(0, 1024, &info), E_NOTIMPL);
}

TEST_F(MultiViewTest, DispatchResultsAndConversions) {
    ComPtr<MultiView> view = MakeView();
    ComPtr<IDispatch> d;
    ASSERT_EQ(view->QueryInterface(IID_IDispatch, d.AsVoidOut()), S_OK);
    IDispatch* disp = d.Get();
    view->put_Offset(300000);

    Outcome offset = Invoke(disp, {2, DISPATCH_PROPERTYGET, {}});
    EXPECT_EQ(offset.result.vt(), VT_I4);
    EXPECT_EQ(offset.result.lVal(), 300000);
    // A property read may come with both get and method flags. Id 4 is answered as VT_BOOL.
    Outcome flag = Invoke(disp, {4, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}});
    EXPECT_EQ(flag.result.vt(), VT_BOOL);
    EXPECT_EQ(flag.result.boolVal(), VARIANT_TRUE);
    Outcome path = Invoke(disp, {1, DISPATCH_PROPERTYGET, {}});
    EXPECT_EQ(path.result.vt(), VT_BSTR);
    // Failed calls leave the result initialised, not stale.
    EXPECT_EQ(Invoke(disp, {1, DISPATCH_METHOD, {}}).result.vt(), VT_EMPTY);

    Outcome main = Invoke(disp, {5, DISPATCH_METHOD, {}});
    ASSERT_EQ(main.result.vt(), VT_DISPATCH);
    ComPtr<ISimplePlot> plot;
    view->get_MainPlot(&plot);
    // The dispatch returned is the main plot itself, not a wrapper.
    EXPECT_EQ(main.result.pdispVal(), static_cast<IDispatch*>(plot.Get()));
    EXPECT_EQ(Invoke(disp, {8, DISPATCH_PROPERTYGET, {}}).result.vt(), VT_DISPATCH);

    // AddTabbedControl: the caption is argument 1 of the block, the ProgID argument 0.
    Outcome badCaption =
        Invoke(disp, {7, DISPATCH_METHOD, {Variant(view->Identity()), Variant("VorVisual.Page")}});
    EXPECT_EQ(badCaption.hr, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(badCaption.argErr, 1u);
    Outcome badProgId = Invoke(disp, {7, DISPATCH_METHOD, {Variant("Cap"), Variant::Error(5)}});
    EXPECT_EQ(badProgId.hr, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(badProgId.argErr, 0u);
    Outcome added = Invoke(disp, {7, DISPATCH_METHOD, {Variant("Cap"), Variant("VorVisual.Page")}});
    EXPECT_EQ(added.hr, S_OK);
    EXPECT_EQ(added.result.vt(), VT_DISPATCH);
    ASSERT_EQ(view->Pages().size(), 1u);
    EXPECT_EQ(view->Pages()[0].caption, "Cap");
}

TEST_F(MultiViewTest, DispatchFillsTheExceptionRecordFromTheMembersFailure) {
    ComPtr<MultiView> view = MakeView();
    ComPtr<IDispatch> d;
    ASSERT_EQ(view->QueryInterface(IID_IDispatch, d.AsVoidOut()), S_OK);
    // loadResult makes the fake recording's load fail. ReportError sets the error information the
    // view copies into EXCEPINFO.
    loadResult = DISP_E_EXCEPTION;
    ReportError("VORAStorage.Recording", GUID_NULL, "File type not recognized.", E_FAIL);
    // A put on id 1, the path, loads "x.txt" through the recording factory.
    Outcome o = Invoke(d.Get(), {1, DISPATCH_PROPERTYPUT, {Variant("x.txt")}, true});
    EXPECT_EQ(o.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(o.excepInfo.scode, DISP_E_EXCEPTION);
    EXPECT_EQ(o.excepInfo.bstrSource.Str(), "VORAStorage.Recording");
    EXPECT_EQ(o.excepInfo.bstrDescription.Str(), "File type not recognized.");
}

}  // namespace
}  // namespace vora::visual::testing
