#pragma once
// The interfaces and class ids of the tiny modules the component-layer tests load.
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

struct ITestWidget : IDispatch {
    VORA_INTERFACE(ITestWidget, IDispatch, "{6E0A1F20-3C4B-4D5E-8F60-718293A4B5C1}")
    virtual HRESULT Add(LONG a, LONG b, LONG* sum) = 0;
    virtual HRESULT get_Name(Bstr* name) = 0;
    // Fails with DISP_E_EXCEPTION and error information (source "VoraTest.Widget", this
    // interface, the given description).
    virtual HRESULT Fail(const Bstr& description) = 0;
    // Fires _ITestWidgetEvents::Ping(value) to every connected sink; the sinks' result.
    virtual HRESULT Fire(LONG value) = 0;

  protected:
    ~ITestWidget() = default;
};

// The widget's outgoing interface.
struct _ITestWidgetEvents : IUnknown {
    VORA_INTERFACE(_ITestWidgetEvents, IUnknown, "{6E0A1F20-3C4B-4D5E-8F60-718293A4B5C2}")
    virtual HRESULT Ping(LONG value) = 0;

  protected:
    ~_ITestWidgetEvents() = default;
};

// In VoraTestModule: creatable, ProgID "VoraTest.Widget".
inline constexpr CLSID CLSID_TestWidget = MakeGuid("{6E0A1F20-3C4B-4D5E-8F60-718293A4B5D0}");
// In VoraTestModule: listed but not creatable.
inline constexpr CLSID CLSID_TestInternal = MakeGuid("{6E0A1F20-3C4B-4D5E-8F60-718293A4B5D1}");
// VoraTestModule's AppID.
inline constexpr GUID APPID_TestModule = MakeGuid("{6E0A1F20-3C4B-4D5E-8F60-718293A4B5E0}");
// The supported-formats entry VoraTestModule writes as its further registration.
inline constexpr const char* kTestFormatKey =
    "Software\\Tavrolin Vidavov\\Supported Formats\\application/x-voratest";
