#pragma once
// The parser module's interfaces ("VorParser 1.0 Type Library"): the push parser, the header
// of the recording being parsed, and the two outgoing event interfaces. No code: modules
// include this header, never each other.
//
// Conventions: `long` is LONG (32-bit), `int` INT; BSTR is `const Bstr&` in and `Bstr*` out;
// every method returns its HRESULT.
#include "platform/base/WinTypes.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

// The type library's id, which is also the parser module's AppID.
inline constexpr GUID LIBID_VorParser = MakeGuid("{1CD0295E-9C9A-4926-910E-D8123E1F6AD1}");
inline constexpr CLSID CLSID_VoraParser = MakeGuid("{41DFD65F-06F3-4B1F-A64F-904A43ED2BEA}");

// Status of an event-log entry.
enum EEventStatus : LONG {
    stFinal = 0,
    stInvalid = 1,
    stPreliminary = 2,
};

// A parser of a byte stream pushed in pieces.
struct IParser : IUnknown {
    VORA_INTERFACE(IParser, IUnknown, "{9D63E00D-E0FD-470C-A44B-32AED723F531}")
    // Does nothing: a parser object reads one stream in its life.
    virtual HRESULT Reset() = 0;
    // Pushes `length` bytes; a length of 0 ends the input. E_POINTER for null data with a
    // length above 0.
    virtual HRESULT Parse(const BYTE* data, ULONG length) = 0;
    // Parses a whole file: pushes it in blocks, then ends the input.
    virtual HRESULT ParseFile(const Bstr& fileName) = 0;

  protected:
    ~IParser() = default;
};

// The header of the recording being parsed; readable from VorHeaderComplete on (zero or
// empty before).
struct IVoraParser : IDispatch {
    VORA_INTERFACE(IVoraParser, IDispatch, "{0CB342E0-7C6E-45B0-8A0F-7507A3ACE7E7}")
    virtual HRESULT get_HeaderVersion(ULONG* pVal) = 0;
    virtual HRESULT get_ContentVersion(ULONG* pVal) = 0;
    virtual HRESULT get_FileSource(ULONG* pVal) = 0;
    virtual HRESULT get_SoftwareVersionId(ULONG* pVal) = 0;
    virtual HRESULT get_DspSoftwareVersionId(ULONG* pVal) = 0;
    virtual HRESULT get_DspHardwareVersionId(ULONG* pVal) = 0;
    virtual HRESULT get_CompressionMode(ULONG* pVal) = 0;
    // The start of the case as a UTC DATE (whole seconds).
    virtual HRESULT get_StartTime(DATE* pVal) = 0;
    // Null until the text has been read; converted from the file's code page.
    virtual HRESULT get_SetupInfoString(Bstr* pVal) = 0;
    virtual HRESULT get_CaseName(Bstr* pVal) = 0;
    virtual HRESULT get_EthernetId(LONGLONG* pVal) = 0;
    virtual HRESULT get_SoftwareVersionIdString(Bstr* pVal) = 0;
    virtual HRESULT get_DspSoftwareVersionIdString(Bstr* pVal) = 0;
    virtual HRESULT get_DspHardwareVersionIdString(Bstr* pVal) = 0;
    virtual HRESULT get_FileSourceString(Bstr* pVal) = 0;
    virtual HRESULT get_GuidString(Bstr* pVal) = 0;

  protected:
    ~IVoraParser() = default;
};

// What the parser reports, one method per record kind, event-log type and milestone. Times
// are milliseconds from the start of the recording. Texts are owned by the parser for the
// duration of the call; `complex` points at 300 samples valid during the call only.
//
// The events are listed once, here, in slot order: X(name, (parameters), (arguments)). The
// interface and the sinks that treat every event alike (the one that ignores them, the one
// that logs them) are expanded from this list, so a new event is one line here plus the code
// that fires it and the code that acts on it. New events go at the end: the slot order is
// the interface's binary layout.
// clang-format off
#define VORA_PARSER_EVENTS(X) \
    X(VorUA, (LONG time, BYTE ua), (time, ua))                                                    \
    X(VorRRFECG, (LONG time, SHORT rr), (time, rr))                                               \
    X(VorRRUS1, (LONG time, SHORT rr), (time, rr))                                                \
    X(VorRRUS2, (LONG time, SHORT rr), (time, rr))                                                \
    X(VorTQRS,                                                                                    \
      (LONG time, INT tqrs, INT bp, INT stOffset, INT stSlope, SHORT qrsAmplitude,                \
       const SHORT* complex),                                                                     \
      (time, tqrs, bp, stOffset, stSlope, qrsAmplitude, complex))                                 \
    X(VorSingleComplex, (LONG time, const SHORT* complex), (time, complex))                       \
    X(VorUS1QBar, (LONG time, BYTE qVal), (time, qVal))                                           \
    X(VorUS2QBar, (LONG time, BYTE qVal), (time, qVal))                                           \
    X(VorSaturated, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                           \
    X(VorHighScalpLevel, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                      \
    X(VorHighSkinLevel, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                       \
    X(VorLowLevel, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                            \
    X(VorLowQRS, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                              \
    X(VorHighP, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                               \
    X(VorNoVariability, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                       \
    X(VorEcgPoints, (LONG time, BYTE points), (time, points))                                     \
    X(VorPvrCounter, (LONG time, BYTE pvr), (time, pvr))                                          \
    X(VorHrQuality, (LONG time, BYTE qVal), (time, qVal))                                         \
    X(VorEcgQuality, (LONG time, BYTE qVal), (time, qVal))                                        \
    X(VorCentrePointR, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                        \
    X(VorIUP, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                                 \
    X(VorBreech, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                              \
    X(VorTNS, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                                 \
    X(VorFecgQBar, (LONG time, BYTE qBar), (time, qBar))                                          \
    X(VorFecgConnected, (LONG time, BYTE val), (time, val))                                       \
    X(VorUS1Connected, (LONG time, BYTE val), (time, val))                                        \
    X(VorUS2Connected, (LONG time, BYTE val), (time, val))                                        \
    X(VorUAConnected, (LONG time, BYTE val), (time, val))                                         \
    X(VorAECG, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                                \
    X(VorTelemetryConnected, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                  \
    X(VorEventMarkerConnected, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                \
    X(VorEventMarkerPressed, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))                  \
    X(VorVitalsignsMonitorConnected, (LONG time, VARIANT_BOOL boolVal), (time, boolVal))          \
    X(VorRoomId, (LONG time, BYTE idVal), (time, idVal))                                          \
    X(VorPause, (LONG time, INT onoff), (time, onoff))                                            \
    X(VorCaseEnd, (LONG time), (time))                                                            \
    X(VorPatientDataName, (LONG time, const Bstr& data), (time, data))                            \
    X(VorPatientDataId, (LONG time, const Bstr& data), (time, data))                              \
    X(VorPatientDataOther, (LONG time, const Bstr& data), (time, data))                           \
    X(VorEventUser, (LONG time, INT serial, EEventStatus status, const Bstr& eventtext),          \
      (time, serial, status, eventtext))                                                          \
    X(VorEventBreech,                                                                             \
      (LONG time, INT serial, EEventStatus status, INT endtime, const Bstr& eventtext,            \
       BYTE ackMode, INT ackTime, const Bstr& ackId, const Bstr& ackNote),                        \
      (time, serial, status, endtime, eventtext, ackMode, ackTime, ackId, ackNote))               \
    X(VorEventCheckElectrode,                                                                     \
      (LONG time, INT serial, EEventStatus status, INT endtime, const Bstr& eventtext,            \
       BYTE ackMode, INT ackTime, const Bstr& ackId, const Bstr& ackNote),                        \
      (time, serial, status, endtime, eventtext, ackMode, ackTime, ackId, ackNote))               \
    X(VorEventNoVariability,                                                                      \
      (LONG time, INT serial, EEventStatus status, INT endtime, const Bstr& eventtext),           \
      (time, serial, status, endtime, eventtext))                                                 \
    X(VorEventSystemPause,                                                                        \
      (LONG time, INT serial, EEventStatus status, INT endtime, const Bstr& eventtext),           \
      (time, serial, status, endtime, eventtext))                                                 \
    X(VorEventTransducersConnected,                                                               \
      (LONG time, INT serial, EEventStatus status, VARIANT_BOOL fecg, VARIANT_BOOL aecg,          \
       VARIANT_BOOL us1, VARIANT_BOOL us2, VARIANT_BOOL toco, VARIANT_BOOL iup,                   \
       const Bstr& eventtext),                                                                    \
      (time, serial, status, fecg, aecg, us1, us2, toco, iup, eventtext))                         \
    X(VorEventBaselineRaise,                                                                      \
      (LONG time, INT serial, EEventStatus status, INT endtime, BYTE minBaseline10,               \
       BYTE maxBaseline, const Bstr& eventtext, BYTE ackMode, INT ackTime, const Bstr& ackId,     \
       const Bstr& ackNote),                                                                      \
      (time, serial, status, endtime, minBaseline10, maxBaseline, eventtext, ackMode, ackTime,    \
       ackId, ackNote))                                                                           \
    X(VorEventEpisodicTQRSRaise,                                                                  \
      (LONG time, INT serial, EEventStatus status, INT endtime, BYTE baseline10, BYTE maxTQRS,    \
       const Bstr& eventtext, BYTE ackMode, INT ackTime, const Bstr& ackId, const Bstr& ackNote), \
      (time, serial, status, endtime, baseline10, maxTQRS, eventtext, ackMode, ackTime, ackId,    \
       ackNote))                                                                                  \
    X(VorEventBiphasicTQRS,                                                                       \
      (LONG time, INT serial, EEventStatus status, INT endtime, BYTE level, BYTE num,             \
       const Bstr& eventtext, BYTE ackMode, INT ackTime, const Bstr& ackId, const Bstr& ackNote), \
      (time, serial, status, endtime, level, num, eventtext, ackMode, ackTime, ackId, ackNote))   \
    X(VorEventBaselineMissing,                                                                    \
      (LONG time, INT serial, EEventStatus status, INT endtime, const Bstr& eventtext),           \
      (time, serial, status, endtime, eventtext))                                                 \
    X(VorEventUnspecified,                                                                        \
      (LONG time, INT serial, EEventStatus status, SHORT eventType, INT endtime,                  \
       const Bstr& eventtext, VARIANT_BOOL bold, BYTE ackMode, INT ackTime, const Bstr& ackId,    \
       const Bstr& ackNote),                                                                      \
      (time, serial, status, eventType, endtime, eventtext, bold, ackMode, ackTime, ackId,        \
       ackNote))                                                                                  \
    X(VorVSMMHR, (LONG time, SHORT hr), (time, hr))                                               \
    X(VorVSMTemp, (LONG time, VARIANT_BOOL fahrenhiet, SHORT temp, VARIANT_BOOL calibrated),      \
      (time, fahrenhiet, temp, calibrated))                                                       \
    X(VorVSMSPO2, (LONG time, BYTE spo2), (time, spo2))                                           \
    X(VorVSMNIBP, (LONG time, SHORT pulse, SHORT systolic, SHORT diastolic, SHORT mean),          \
      (time, pulse, systolic, diastolic, mean))                                                   \
    X(VorVSMMHRDisplay, (LONG time, BYTE hr), (time, hr))                                         \
    X(VorHeaderComplete, (), ())                                                                  \
    X(VorParseBegin, (), ())                                                                      \
    X(VorParseEnd, (), ())                                                                        \
    X(VorParseWarning, (LONG time, const Bstr& text), (time, text))                               \
    X(VorChunkBegin, (LONG time), (time))                                                         \
    X(VorChunkEnd, (LONG time), (time))
// clang-format on

struct _IVoraParserEvents : IUnknown {
    VORA_INTERFACE(_IVoraParserEvents, IUnknown, "{2CA1272F-E594-4552-A5A2-373DB6BFE4B2}")
#define VORA_DECLARE_EVENT(name, params, args) virtual HRESULT name params = 0;
    VORA_PARSER_EVENTS(VORA_DECLARE_EVENT)
#undef VORA_DECLARE_EVENT

  protected:
    ~_IVoraParserEvents() = default;
};

// The older dispatch event interface, the class's default source. It is called through
// IDispatch::Invoke; only OnParseBegin, OnHeaderComplete and OnParseWarning are fired.
struct _DVoraParserEvents : IDispatch {
    VORA_INTERFACE(_DVoraParserEvents, IDispatch, "{204CD9C6-4A29-4122-83D9-136175E0C531}")

  protected:
    ~_DVoraParserEvents() = default;
};

// Dispatch ids of _DVoraParserEvents: the record methods in the order of _IVoraParserEvents
// from VorUA to VorVSMNIBP, without VorTelemetryConnected and VorVSMMHRDisplay.
enum DVoraParserEventsDispId : DISPID {
    DISPID_OnUA = 1,
    DISPID_OnRRFECG,
    DISPID_OnRRUS1,
    DISPID_OnRRUS2,
    DISPID_OnTQRS,
    DISPID_OnSingleComplex,
    DISPID_OnUS1QBar,
    DISPID_OnUS2QBar,
    DISPID_OnSaturated,
    DISPID_OnHighScalpLevel,
    DISPID_OnHighSkinLevel,
    DISPID_OnLowLevel,
    DISPID_OnLowQRS,
    DISPID_OnHighP,
    DISPID_OnNoVariability,
    DISPID_OnEcgPoints,
    DISPID_OnPvrCounter,
    DISPID_OnHrQuality,
    DISPID_OnEcgQuality,
    DISPID_OnCentrePointR,
    DISPID_OnIUP,
    DISPID_OnBreech,
    DISPID_OnTNS,
    DISPID_OnFecgQBar,
    DISPID_OnFecgConnected,
    DISPID_OnUS1Connected,
    DISPID_OnUS2Connected,
    DISPID_OnUAConnected,
    DISPID_OnAECG,
    DISPID_OnEventMarkerConnected,
    DISPID_OnEventMarkerPressed,
    DISPID_OnVitalsignsMonitorConnected,
    DISPID_OnRoomId,
    DISPID_OnPause,
    DISPID_OnCaseEnd,
    DISPID_OnPatientDataName,
    DISPID_OnPatientDataId,
    DISPID_OnPatientDataOther,
    DISPID_OnEventUser,
    DISPID_OnEventBreech,
    DISPID_OnEventCheckElectrode,
    DISPID_OnEventNoVariability,
    DISPID_OnEventSystemPause,
    DISPID_OnEventTransducersConnected,
    DISPID_OnEventBaselineRaise,
    DISPID_OnEventEpisodicTQRSRaise,
    DISPID_OnEventBiphasicTQRS,
    DISPID_OnEventBaselineMissing,
    DISPID_OnEventUnspecified,
    DISPID_OnVSMMHR,
    DISPID_OnVSMTemp,
    DISPID_OnVSMSPO2,
    DISPID_OnVSMNIBP,  // 53
    DISPID_OnHeaderComplete = 100,
    DISPID_OnParseBegin = 101,
    DISPID_OnParseEnd = 102,
    DISPID_OnParseWarning = 103,  // (time VT_I4, text VT_BSTR)
};
static_assert(DISPID_OnVSMNIBP == 53);
