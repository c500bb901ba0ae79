/*
 * IDispatch for IMultiView, by hand. MultiViewIdOfName maps a member name to its DISPID.
 * InvokeMultiView checks the argument block, then sends the property range to Property and the
 * method range to Method. These convert the arguments and call the matching IMultiView member.
 * Each helper sets called only once the member is about to run, so EXCEPINFO is filled for the
 * member's own failures but not for bad counts or types.
 */
#include "visual/views/MultiViewDispatch.h"

#include <string_view>

#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"

namespace vora::visual {

namespace {

struct NamedMember {
    std::string_view name;
    DISPID dispid;
};

// Searched in order, first match wins; the get_ and put_ spellings map to the same DISPID as the
// bare name.
constexpr NamedMember kNames[] = {
    {"Path", DISPID_MultiViewPath},
    {"get_Path", DISPID_MultiViewPath},
    {"put_Path", DISPID_MultiViewPath},
    {"Offset", DISPID_MultiViewOffset},
    {"get_Offset", DISPID_MultiViewOffset},
    {"put_Offset", DISPID_MultiViewOffset},
    {"OverviewVisible", DISPID_MultiViewOverviewVisible},
    {"get_OverviewVisible", DISPID_MultiViewOverviewVisible},
    {"put_OverviewVisible", DISPID_MultiViewOverviewVisible},
    {"TabPagesVisible", DISPID_MultiViewTabPagesVisible},
    {"get_TabPagesVisible", DISPID_MultiViewTabPagesVisible},
    {"put_TabPagesVisible", DISPID_MultiViewTabPagesVisible},
    {"MainPlot", DISPID_MultiViewMainPlot},
    {"get_MainPlot", DISPID_MultiViewMainPlot},
    {"Overview", DISPID_MultiViewOverview},
    {"get_Overview", DISPID_MultiViewOverview},
    {"AddTabbedControl", DISPID_MultiViewAddTabbedControl},
    {"Configuration", DISPID_MultiViewConfiguration},
    {"get_Configuration", DISPID_MultiViewConfiguration},
    {"Reset", DISPID_MultiViewReset},
    {"Init", DISPID_MultiViewInit},
};

// ASCII only: the names are ASCII, and the user's locale must not change the answer.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Different lengths never match, so the loop below cannot read past b.
    if (a.size() != b.size())
        return false;
    // Only A to Z are folded: "get_path" matches "get_Path", but no other byte changes.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Argument `index` of the block converted to vt; on failure *argErr names it.
HRESULT Argument(const DISPPARAMS& params, UINT index, VARTYPE vt, Variant* out, UINT* argErr) {
    if (FAILED(Variant::ChangeType(out, params.rgvarg[index], 0, vt))) {
        // rgvarg holds the arguments last first, so *argErr gets the block index: 0 is the call's
        // final argument.
        if (argErr)
            *argErr = index;
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

template <class I>
void SetObject(Variant* result, I* object) {
    if (result)
        *result = Variant(static_cast<IDispatch*>(object));
}

// *called tells whether the member itself ran (its failure then carries its error
// information).
HRESULT Property(IMultiView* view, DISPID dispid, uint16_t flags, const DISPPARAMS& params,
                 Variant* result, UINT* argErr, bool* called) {
    // A get takes no arguments; a call with both flags and one argument falls through to the put
    // below.
    if ((flags & DISPATCH_PROPERTYGET) && params.cArgs == 0) {
        *called = true;
        HRESULT hr = S_OK;
        Variant value;
        // The value is built locally, so *result stays empty when the member fails.
        switch (dispid) {
            case DISPID_MultiViewPath: {
                Bstr path;
                hr = view->get_Path(&path);
                value = Variant(std::move(path));
                break;
            }
            case DISPID_MultiViewOffset: {
                LONG offset = 0;
                hr = view->get_Offset(&offset);
                value = Variant::I4(offset);
                break;
            }
            // Any property DISPID other than Path and Offset reads OverviewVisible or, failing
            // that, TabPagesVisible.
            default: {
                VARIANT_BOOL shown = VARIANT_FALSE;
                hr = dispid == DISPID_MultiViewOverviewVisible ? view->get_OverviewVisible(&shown)
                                                               : view->get_TabPagesVisible(&shown);
                value = Variant::BoolRaw(shown);
                break;
            }
        }
        if (SUCCEEDED(hr) && result)
            *result = std::move(value);
        return hr;
    }
    // A put takes exactly one argument, positional or as the DISPID_PROPERTYPUT named argument.
    if ((flags & DISPATCH_PROPERTYPUT) && params.cArgs == 1) {
        static constexpr VARTYPE kTypes[] = {VT_BSTR, VT_I4, VT_BOOL, VT_BOOL};
        Variant value;
        // kTypes is read at dispid - 1, so its order must follow the property DISPIDs counted from
        // 1: path text, offset, then the two flags.
        if (HRESULT hr = Argument(params, 0, kTypes[dispid - 1], &value, argErr); FAILED(hr))
            return hr;
        *called = true;
        // called was set only after the conversion succeeded, so a type mismatch is not reported
        // as the member's failure.
        switch (dispid) {
            case DISPID_MultiViewPath:
                return view->put_Path(value.bstrVal());
            case DISPID_MultiViewOffset:
                return view->put_Offset(value.lVal());
            case DISPID_MultiViewOverviewVisible:
                return view->put_OverviewVisible(value.boolVal());
            default:
                return view->put_TabPagesVisible(value.boolVal());
        }
    }
    // A property reached with a wrong argument count is a count error; a call with neither
    // property flag finds no member.
    if (flags & (DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT))
        return DISP_E_BADPARAMCOUNT;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Method(IMultiView* view, DISPID dispid, const DISPPARAMS& params, Variant* result,
               UINT* argErr, bool* called) {
    // AddTabbedControl is the only method with arguments; no method looks at the flags.
    if (dispid == DISPID_MultiViewAddTabbedControl) {
        if (params.cArgs != 2)
            return DISP_E_BADPARAMCOUNT;
        // Reversed: the caption, first in order, is the last in the block.
        Variant caption;
        Variant progId;
        // The caption is converted first, so when both are bad *argErr names the caption, index 1.
        if (HRESULT hr = Argument(params, 1, VT_BSTR, &caption, argErr); FAILED(hr))
            return hr;
        if (HRESULT hr = Argument(params, 0, VT_BSTR, &progId, argErr); FAILED(hr))
            return hr;
        ComPtr<IDispatch> control;
        *called = true;
        const HRESULT hr = view->AddTabbedControl(caption.bstrVal(), progId.bstrVal(), &control);
        if (SUCCEEDED(hr))
            SetObject(result, control.Get());
        return hr;
    }
    if (params.cArgs != 0)
        return DISP_E_BADPARAMCOUNT;
    *called = true;
    switch (dispid) {
        case DISPID_MultiViewMainPlot:
        case DISPID_MultiViewOverview: {
            ComPtr<ISimplePlot> plot;
            const HRESULT hr = dispid == DISPID_MultiViewMainPlot ? view->get_MainPlot(&plot)
                                                                  : view->get_Overview(&plot);
            if (SUCCEEDED(hr))
                SetObject(result, plot.Get());
            return hr;
        }
        case DISPID_MultiViewConfiguration: {
            ComPtr<IViewConfiguration> configuration;
            const HRESULT hr = view->get_Configuration(&configuration);
            if (SUCCEEDED(hr))
                SetObject(result, configuration.Get());
            return hr;
        }
        case DISPID_MultiViewReset:
            return view->Reset();
        // Any other DISPID of the method range runs Init.
        default:
            return view->Init();
    }
}

}  // namespace

HRESULT MultiViewIdOfName(const char* name, DISPID* dispid) {
    if (!dispid)
        return E_POINTER;
    *dispid = DISPID_UNKNOWN;
    // A null name is unknown, with *dispid already DISPID_UNKNOWN.
    if (!name)
        return DISP_E_UNKNOWNNAME;
    // Linear search; "OFFSET" and "put_offset" both give DISPID_MultiViewOffset.
    for (const NamedMember& m : kNames) {
        if (SameIgnoringCase(m.name, name)) {
            *dispid = m.dispid;
            return S_OK;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT InvokeMultiView(IMultiView* view, DISPID dispid, uint16_t flags, DISPPARAMS* params,
                        Variant* result, EXCEPINFO* excepInfo, UINT* argErr) {
    if (!view)
        return E_POINTER;
    if (!params)
        return DISP_E_BADVARTYPE;
    if (FAILED(CheckDispParams(*params)))
        return E_INVALIDARG;
    // More than three arguments are refused at once, whatever the member.
    if (params->cArgs > 3)
        return DISP_E_BADPARAMCOUNT;
    // The only named argument allowed is the single DISPID_PROPERTYPUT carrying a put's value.
    if (params->cNamedArgs > 1 ||
        (params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
        return DISP_E_NONAMEDARGS;
    // The result starts empty, so a failed call never leaves an old value in it.
    if (result)
        *result = Variant();
    bool called = false;
    HRESULT hr = DISP_E_MEMBERNOTFOUND;
    // DISPIDs outside both ranges keep DISP_E_MEMBERNOTFOUND.
    if (dispid >= DISPID_MultiViewPath && dispid <= DISPID_MultiViewTabPagesVisible)
        hr = Property(view, dispid, flags, *params, result, argErr, &called);
    else if (dispid >= DISPID_MultiViewMainPlot && dispid <= DISPID_MultiViewInit)
        hr = Method(view, dispid, *params, result, argErr, &called);
    // Only a member's own failure fills EXCEPINFO; dispatch errors come back bare.
    if (FAILED(hr) && called)
        FillExcepInfo(excepInfo, hr);
    return hr;
}

}  // namespace vora::visual
