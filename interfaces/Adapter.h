#pragma once
// The adapter module's interfaces ("VorAdapter 1.0 Type Library"): the adapter that turns a
// parser's events into a recording, and the averaged ECG complex it stores in the
// "ECG Average" track, which draws itself.
#include "platform/base/WinTypes.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/gdi/DeviceContext.h"

// The type library's id, which is also the adapter module's AppID.
inline constexpr GUID LIBID_VorAdapter = MakeGuid("{2D17051A-9D3E-4D84-B35D-3A22AC83C591}");

struct IParser;  // the parser module's interface

// The adapter's own dual interface; it has no members.
struct IVoraAdapter : IDispatch {
    VORA_INTERFACE(IVoraAdapter, IDispatch, "{AF120712-9601-4BFB-AE29-0CAD3DF19510}")
};

// What the input manager wires: the parser whose events fill the storage (a recording).
struct IAdapter : IUnknown {
    VORA_INTERFACE(IAdapter, IUnknown, "{26F58355-C8D9-4596-AFE2-364B80F876AC}")
    // E_FAIL when a parser is already attached; E_INVALIDARG for an object without the
    // parser's header interface; the failure of subscribing to its events as it is.
    virtual HRESULT put_Parser(IParser* parser) = 0;
    virtual HRESULT get_Parser(IParser** parser) = 0;
    // E_INVALIDARG for an object that is not a recording; may be replaced at any time.
    virtual HRESULT put_Storage(IUnknown* storage) = 0;
    virtual HRESULT get_Storage(IUnknown** storage) = 0;
};

// One averaged fetal ECG complex, read-only once the adapter has filled it.
struct IEcgComplex : IDispatch {
    VORA_INTERFACE(IEcgComplex, IDispatch, "{5EF76B67-C719-4532-8CDA-2EE2A2826C86}")
    virtual HRESULT get_tqrs(int8_t* pVal) = 0;  // T/QRS in hundredths; -128: no ratio
    virtual HRESULT get_bp(int8_t* pVal) = 0;    // biphasic ST grade
    virtual HRESULT get_stOffset(BYTE* pVal) = 0;
    virtual HRESULT get_stSlope(BYTE* pVal) = 0;
    virtual HRESULT get_qrsAmplitude(SHORT* pVal) = 0;
    virtual HRESULT get_RAmplitude(SHORT* pVal) = 0;
    virtual HRESULT get_ZeroLevel(SHORT* pVal) = 0;
};

inline constexpr int kEcgComplexSamples = 300;

struct IEcgComplexEx : IUnknown {
    VORA_INTERFACE(IEcgComplexEx, IUnknown, "{5EE6680A-320A-4A15-916B-544D89D09288}")
    // The object's own 300 samples (no copy): valid while the object lives.
    virtual HRESULT get_complex(const SHORT** samples) = 0;
};

// Something that draws itself into a rectangle of a device context with the pen, font and
// text colour the caller selected.
struct ISimpleDraw : IUnknown {
    VORA_INTERFACE(ISimpleDraw, IUnknown, "{CF21F8DB-A456-4B95-B0F0-390EA07BCF68}")
    virtual HRESULT Draw(vora::gdi::DeviceContext* hdc, RECT rcBounds, const Bstr& param) = 0;
    virtual HRESULT Size(SIZE* size) = 0;
};

inline constexpr CLSID CLSID_VoraAdapter = MakeGuid("{FB7732E8-99D6-4983-A4AD-685858B2D614}");
inline constexpr CLSID CLSID_EcgComplex = MakeGuid("{3F692292-1237-4E42-9077-FB8E250DC079}");
