#pragma once
// The interfaces and class ids of the tiny modules the component-layer tests load.
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

struct ITestWidget : IDispatch {
    VORA_INTERFACE(ITestWidget, IDispatch, "{6E0A1F20-3C4B-4D5E-8F60-718293A4B5C1}")
    virtual HRESULT Add(LONG a, LONG b, LONG* sum) = 0;
    virtual HRESULT get_Name(Bstr* name) = 0;

  protected:
    ~ITestWidget() = default;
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
