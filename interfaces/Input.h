#pragma once
// The input module's interfaces ("Inmora 1.0 Type Library"): the input manager, its input
// chains, the inputs and the events an input sends its manager.
#include "platform/base/WinTypes.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

// The type library's id, which is also the input module's AppID.
inline constexpr GUID LIBID_Inmora = MakeGuid("{730045E0-C954-4DF5-B9D8-F89D69E6066B}");

struct IParser;  // the parser module's interface

enum EInputChainState : LONG {
    icsNoInput = 0,
    icsNotStarted = 1,
    icsStarting = 2,
    icsUnknownType = 3,
    icsNoParser = 4,
    icsNoAdapter = 5,
    icsReadingData = 6,
    icsFinished = 7,  // declared, never set
    icsError = 8,
};

struct IInputChain : IDispatch {
    VORA_INTERFACE(IInputChain, IDispatch, "{85F1C1BE-4942-484A-BC0E-14560C263642}")
    virtual HRESULT get_Input(IDispatch** pVal) = 0;
    virtual HRESULT get_parser(IDispatch** pVal) = 0;
    virtual HRESULT get_Adapter(IDispatch** pVal) = 0;
    virtual HRESULT get_State(EInputChainState* pVal) = 0;
    virtual HRESULT get_LastError(LONG* pVal) = 0;
    virtual HRESULT get_Id(Bstr* pVal) = 0;
};

struct IInputManager : IDispatch {
    VORA_INTERFACE(IInputManager, IDispatch, "{D02247D8-C1B8-404E-9B8E-4CBEABF4C3E2}")
    virtual HRESULT AddInput(IUnknown* input, IInputChain** chain) = 0;
    virtual HRESULT Start() = 0;
    virtual HRESULT get_InputChain(const Bstr& inputId, IInputChain** chain) = 0;
    virtual HRESULT put_Storage(IUnknown* storage) = 0;
    virtual HRESULT get_Storage(IUnknown** storage) = 0;
};

struct IInput : IUnknown {
    VORA_INTERFACE(IInput, IUnknown, "{ED21063D-D418-4B0C-9193-D58B009D1E63}")
    virtual HRESULT get_Id(Bstr* pVal) = 0;
    virtual HRESULT put_parser(IParser* parser) = 0;
    virtual HRESULT get_parser(IParser** parser) = 0;
    virtual HRESULT Start() = 0;
};

// What an input tells its manager. DataAvailable is declared and never sent.
struct _IInputEvents : IUnknown {
    VORA_INTERFACE(_IInputEvents, IUnknown, "{8498AF4C-ECCE-4C59-978B-139725B2739D}")
    virtual HRESULT MimeTypeAvailable(const Bstr& inputId, const Bstr& mimeType) = 0;
    virtual HRESULT DataAvailable(BYTE* data, ULONG length) = 0;
    virtual HRESULT EndOfInput(const Bstr& inputId) = 0;
};

struct IFileInput : IDispatch {
    VORA_INTERFACE(IFileInput, IDispatch, "{B10959A8-B6EB-4C11-8292-EFFC5592918E}")
    virtual HRESULT get_Path(Bstr* pVal) = 0;
    virtual HRESULT put_Path(const Bstr& newVal) = 0;
    virtual HRESULT SetParser(IParser* parser) = 0;
    virtual HRESULT Start() = 0;
};

inline constexpr CLSID CLSID_InputManager = MakeGuid("{DC9E42E5-8AA7-4BEA-AC34-CA28908D6572}");
inline constexpr CLSID CLSID_FileInput = MakeGuid("{3EDC6FB3-DB22-49D0-8084-1914491B0180}");
inline constexpr CLSID CLSID_InputChain = MakeGuid("{2369A675-3F14-4122-809C-DF9F8E6A5A08}");
