#pragma once
// The store's interfaces ("Storage 1.0 Type Library"): recording, channels, tracks, ranges,
// events and the drawing interface every chart element implements. No code: modules include
// this header, never each other.
//
// Conventions: `long` is LONG (32-bit); BSTR is `const Bstr&` in and `Bstr*` out; VARIANT is
// `const Variant&` in and `Variant*` out (platform/com/Variant.h); every method returns its
// HRESULT, E_POINTER for a null out-pointer, and leaves its outputs alone when it fails.
// Interface pointers handed out carry a reference the caller releases.
//
// Time base: an event's time is a LONG count of milliseconds from its track's StartTime, a
// UTC DATE. Drawing works in scaled time, time / timeScale (truncated toward zero), which is
// one pixel column per timeScale milliseconds. What the adapter puts into a recording, by
// channel name, is interfaces/RecordingContract.h.
#include "platform/base/WinTypes.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/gdi/DeviceContext.h"

// The type library's id, which is also the store module's AppID.
inline constexpr GUID LIBID_Storage = MakeGuid("{988B3485-5E62-452C-9BDF-45A3EE19803F}");

enum ETrackType : LONG {
    ttLong = 1,
    ttVariant = 2,
    ttXML = 3,
    ttUnknown = 4,
    ttByte = 5,
    ttShort = 6,
    ttDouble = 7,
};

// The drawing passes, from back to front; a chart calls every element once per pass.
// Numeric tracks draw in dmForeground only.
enum EDrawMode : LONG {
    dmBackground = 0,
    dmLabels = 1,
    dmClip = 2,
    dmLines = 3,
    dmForeground = 4,
    DRAW_MODE_COUNT = 5,
};

// Where and at which scales an element draws. An element draws scaled time s at device
// column x = s - xOffset; clipping to rcBounds is the caller's.
struct SizeInfo {
    // Device units, right and bottom exclusive; for a track, the rectangle of its bands.
    // The top edge is the vertical maximum, the bottom edge the minimum:
    // y = bottom - (v - min) * height / (max - min), in 32-bit integers truncating.
    RECT rcBounds{};
    LONG xOffset = 0;    // the scaled time shown at x = 0
    LONG timeScale = 0;  // milliseconds per device unit (pixel), > 0
    // Layout units (micrometres of paper) per device unit vertically; tracks read it only
    // for the size of printed symbols.
    LONG unitScale = 0;
    LONG autoVerticalScale = 0;  // non-zero: each element uses its own limits
    LONG minVal = 0;             // value at the bottom edge when autoVerticalScale is zero
    LONG maxVal = 0;             // value at the top edge when autoVerticalScale is zero
    Bstr mode;                   // the element's mode text from the plot manager
    // Where the chart's paper ends around rcBounds, which no text may pass: the columns of
    // the time slice and of the data that rcBounds shows (on paper also those of the page)
    // and the rows of the whole chart. The edges of a paint of part of a screen are none of
    // these. Left empty, on a printer rcBounds stands for it, and a screen has none.
    RECT rcPaper{};
};

// How an element draws.
struct DrawInfo {
    // Borrowed for the call; the element leaves it with the pen, brush and font it found.
    vora::gdi::DeviceContext* hdc = nullptr;
    OLE_COLOR color = 0;  // translated without a palette (platform/gdi/OleColor.h)
    // Device units. On a printer (and for symbols) the pen is geometric with round ends,
    // so the width holds on paper; on screen a cosmetic pen.
    LONG penWidth = 0;
    LONG bSymbol = 0;   // non-zero: a circle at each value instead of a line
    LONG bPrinter = 0;  // non-zero: the device is a printer
    EDrawMode mode = dmBackground;
};

struct ITrack;
struct IRange;
struct IEvent;
struct IChannel;
struct IChannelCollection;

// The tracks of one channel, each added at a time (ms) of its own; the adapter adds one
// track per channel at time 0.
struct ITrackCollection : IDispatch {
    VORA_INTERFACE(ITrackCollection, IDispatch, "{20F33766-57A3-4958-BD60-9CEDC515B196}")
    virtual HRESULT get__NewEnum(IUnknown** ppUnk) = 0;
    virtual HRESULT item(const Variant& Index, ITrack** pVal) = 0;
    virtual HRESULT get_Count(LONG* pVal) = 0;
    virtual HRESULT Add(LONG Time, ITrack* pTrack, LONG* trackId) = 0;
    virtual HRESULT Edit(LONG trackId, LONG Time) = 0;
    virtual HRESULT Remove(LONG trackId) = 0;
    virtual HRESULT get_Time(const Variant& Index, LONG* pVal) = 0;
};

// A named list of events in time order; events of equal time keep the order they were
// added in. Readers walk them through ranges once loading has finished: a range is not
// meant to outlive further AddEvent calls on its track.
struct ITrack : IDispatch {
    VORA_INTERFACE(ITrack, IDispatch, "{85EE7DD2-4DF5-474D-943D-9573D67D10D3}")
    virtual HRESULT get_Tag(Bstr* pVal) = 0;
    virtual HRESULT put_Tag(const Bstr& newVal) = 0;
    // The number of events.
    virtual HRESULT get_Length(LONG* pVal) = 0;
    virtual HRESULT get_Name(Bstr* pVal) = 0;
    virtual HRESULT put_Name(const Bstr& newVal) = 0;
    virtual HRESULT get_Type(ETrackType* pVal) = 0;
    // A new range (the track's typed range interface, handed out as IRange) over the events
    // with t1 <= time <= t2 (both ends inclusive) plus the first event after t2, so a reader
    // sees where a curve goes on; empty when no event lies at or after t1, and only the first
    // event at or after t1 when t1 > t2. The XML track selects exactly t1 <= time <= t2 (no
    // event after t2; empty when t1 > t2). Callers that want only [t1, t2] check each time.
    virtual HRESULT GetRange(LONG t1, LONG t2, IRange** range) = 0;
    // E_NOTIMPL: recordings are never saved.
    virtual HRESULT SaveToFile(const Bstr& fileName) = 0;
    // The time of the last event, -1 for an empty track.
    virtual HRESULT get_LastEventTime(LONG* pVal) = 0;
    // A new range over every event (for the XML track: every child node of the root).
    virtual HRESULT GetAll(IRange** range) = 0;
    // The absolute time of time 0, a UTC DATE. The adapter sets it from the recording's
    // start on all tracks but EVM, MHR and MHR Display, which keep 0. An XML track without
    // one answers DISP_E_TYPEMISMATCH (so do its two conversions below).
    virtual HRESULT get_StartTime(DATE* pVal) = 0;
    virtual HRESULT put_StartTime(DATE newVal) = 0;
    // StartTime plus t milliseconds (negative goes back), in whole seconds; in local time
    // only when bLocal is exactly VARIANT_TRUE (any other value, 1 included, keeps UTC).
    // Local time is UTC plus the viewing computer's current UTC offset, one offset for every
    // date (platform/time/LocalTime.h). E_INVALIDARG when the result is no valid DATE.
    virtual HRESULT ToAbsoluteTime(LONG t, VARIANT_BOOL bLocal, DATE* pVal) = 0;
    // StartTime in local time, by the same rule.
    virtual HRESULT get_LocalStartTime(DATE* pVal) = 0;
};

// A cursor over the run of events a track selected. It starts on the first event of the run.
// Forwards: MoveFirst; while !IsAtEOF: read, MoveNext. Backwards: MoveLast; while !IsAtBOF:
// read, MovePrevious. An empty run is at BOF and at EOF at once.
//
// The XML track's range differs: it walks forwards only (MoveLast, MovePrevious and IsAtBOF
// are E_NOTIMPL); no node is current until MoveFirst or MoveNext, so IsAtEOF is VARIANT_TRUE
// until then; MoveNext at the end stays there with S_OK; Time, StringData and Data with no
// current node give E_POINTER instead of E_FAIL.
struct IRange : IDispatch {
    VORA_INTERFACE(IRange, IDispatch, "{AA2B92B9-5C69-48F2-8233-5CAAA3EA0073}")
    // S_OK, also on an empty run (the cursor is then at EOF); clears the BOF mark.
    virtual HRESULT MoveFirst() = 0;
    // The last event of the run; E_FAIL on an empty run.
    virtual HRESULT MoveLast() = 0;
    // E_FAIL at EOF; past the last event the cursor is at EOF.
    virtual HRESULT MoveNext() = 0;
    // On the first event of the run the cursor stays and the BOF mark is set; S_OK.
    virtual HRESULT MovePrevious() = 0;
    // The event under the cursor; E_FAIL at EOF.
    virtual HRESULT Time(LONG* retVal) = 0;
    // Its value as text: numbers with "." and no grouping, whatever the process locale.
    virtual HRESULT StringData(Bstr* retVal) = 0;
    // A snapshot of its time and value, independent of the track.
    virtual HRESULT Event(IEvent** retVal) = 0;
    virtual HRESULT IsEmpty(VARIANT_BOOL* retVal) = 0;
    virtual HRESULT IsAtBOF(VARIANT_BOOL* retVal) = 0;
    virtual HRESULT IsAtEOF(VARIANT_BOOL* retVal) = 0;
};

struct IEvent : IDispatch {
    VORA_INTERFACE(IEvent, IDispatch, "{8D131052-7BAE-42E3-B6D3-75F035A7FD3E}")
    virtual HRESULT get_Time(LONG* pVal) = 0;
    virtual HRESULT get_VarData(Variant* pVal) = 0;
};

// The typed range and event interfaces share one shape per value type; each concrete
// interface below gives it its own id.
template <class DataT>
struct IRangeT : IRange {
    using DataType = DataT;
    // The value under the cursor; E_FAIL at EOF. An object reference carries a reference.
    virtual HRESULT Data(DataT* Data) = 0;
};

template <class DataT>
struct IEventT : IEvent {
    using DataType = DataT;
    virtual HRESULT get_Data(DataT* pVal) = 0;
};

// The numeric tracks: events with a value of DataT, and the limits that drawing uses. A value
// equal to PenUpValue, above MaxValue or below MinValue breaks the curve.
template <class DataT>
struct ITrackNumericT : ITrack {
    using DataType = DataT;
    virtual HRESULT AddEvent(LONG Time, DataT Event) = 0;
    virtual HRESULT get_PenUpValue(DataT* pVal) = 0;
    virtual HRESULT put_PenUpValue(DataT newVal) = 0;
    virtual HRESULT get_MaxValue(DataT* pVal) = 0;
    virtual HRESULT put_MaxValue(DataT newVal) = 0;
    virtual HRESULT get_MinValue(DataT* pVal) = 0;
    virtual HRESULT put_MinValue(DataT newVal) = 0;
    // The first event at exactly Time; E_FAIL when there is none.
    virtual HRESULT ReplaceEvent(LONG Time, DataT item) = 0;
    virtual HRESULT GetEvent(LONG Time, DataT* item) = 0;
};

struct ITrackByte : ITrackNumericT<BYTE> {
    VORA_INTERFACE(ITrackByte, ITrack, "{0DB42959-D2D5-4A25-8E68-CACE04C1BE0E}")
};
struct ITrackShort : ITrackNumericT<SHORT> {
    VORA_INTERFACE(ITrackShort, ITrack, "{102CB405-45DC-4290-8A25-62B02EE0A675}")
};
struct ITrackLong : ITrackNumericT<LONG> {
    VORA_INTERFACE(ITrackLong, ITrack, "{B1C402E2-68FB-4D03-B66E-68E1ABB68F2D}")
};
struct ITrackDouble : ITrackNumericT<double> {
    VORA_INTERFACE(ITrackDouble, ITrack, "{EF7F3278-F405-41AB-93ED-C196C88451BC}")
};

struct IEventByte : IEventT<BYTE> {
    VORA_INTERFACE(IEventByte, IEvent, "{D70763F8-717C-4B84-821D-3A524F79D217}")
};
struct IEventShort : IEventT<SHORT> {
    VORA_INTERFACE(IEventShort, IEvent, "{7BA39812-075B-4CDE-8566-8B2A664EF029}")
};
struct IEventLong : IEventT<LONG> {
    VORA_INTERFACE(IEventLong, IEvent, "{5E211D13-261C-4D04-A237-87B295E0C241}")
};
struct IEventDouble : IEventT<double> {
    VORA_INTERFACE(IEventDouble, IEvent, "{07396159-E4EC-4D5A-959A-BB0BE76432E0}")
};

struct IRangeByte : IRangeT<BYTE> {
    VORA_INTERFACE(IRangeByte, IRange, "{09E71076-90D6-4F88-ACE7-2C1C1EF7FBD8}")
};
struct IRangeShort : IRangeT<SHORT> {
    VORA_INTERFACE(IRangeShort, IRange, "{82400FB0-41D5-4E25-AF59-56017AEDCE17}")
};
struct IRangeLong : IRangeT<LONG> {
    VORA_INTERFACE(IRangeLong, IRange, "{D74C68E5-55A6-46B2-852E-07B37928E775}")
};
struct IRangeDouble : IRangeT<double> {
    VORA_INTERFACE(IRangeDouble, IRange, "{D8A1629F-10F6-4A19-90C4-9031B4C4CB94}")
};

// Object track: each event holds a counted object reference (null allowed).
struct ITrackUnknown : ITrack {
    VORA_INTERFACE(ITrackUnknown, ITrack, "{CF077542-DE57-41ED-BF4D-BD9A1B6A9262}")
    virtual HRESULT AddEvent(LONG Time, IUnknown* item) = 0;
    virtual HRESULT ReplaceEvent(LONG Time, IUnknown* item) = 0;
    virtual HRESULT GetEvent(LONG Time, IUnknown** item) = 0;
};
struct IRangeUnknown : IRangeT<IUnknown*> {
    VORA_INTERFACE(IRangeUnknown, IRange, "{A191B274-B20F-4486-94A7-FEEDDEAA1971}")
};
struct IEventUnknown : IEventT<IUnknown*> {
    VORA_INTERFACE(IEventUnknown, IEvent, "{D51F2B65-092F-4C5E-B0C3-254730058AE9}")
};

// Variant track: each event holds an owned copy of a value.
struct ITrackVariant : ITrack {
    VORA_INTERFACE(ITrackVariant, ITrack, "{19FACB17-A5B6-48E7-B382-10FB271AB6C7}")
    virtual HRESULT AddEvent(LONG Time, const Variant& item) = 0;
    virtual HRESULT ReplaceEvent(LONG Time, const Variant& item) = 0;
    virtual HRESULT GetEvent(LONG Time, Variant* item) = 0;
};
// Data and VarData clear the caller's value before filling it.
struct IRangeVariant : IRangeT<Variant> {
    VORA_INTERFACE(IRangeVariant, IRange, "{50B284BA-513B-4E38-928C-38F6F9E4D307}")
};
struct IEventVariant : IEventT<Variant> {
    VORA_INTERFACE(IEventVariant, IEvent, "{EC553369-7A9C-40C4-92F7-4D37E89A4516}")
};

// XML track: the events are the child elements of the root `track` of one document, each with
// its time in the attribute `t`; the root carries the track's `tag`, `name` and `start-time`
// (names in interfaces/RecordingContract.h). The elements and the document cross this
// interface as IUnknown (platform/xml interfaces). Readers take the whole document (Xml)
// and transform or query it; it stays owned by the track, a reader's reference keeps it.
struct ITrackXML : ITrack {
    VORA_INTERFACE(ITrackXML, ITrack, "{835D6E9B-22D6-4B0B-A2E4-D43553318C46}")
    virtual HRESULT AddEvent(LONG Time, IUnknown* Event) = 0;
    virtual HRESULT CreateEventElement(const Bstr& Name, IUnknown** Event) = 0;
    virtual HRESULT get_Xml(IUnknown** doc) = 0;
};
// Data is the current node (IXMLDOMNode).
struct IRangeXML : IRangeT<IUnknown*> {
    VORA_INTERFACE(IRangeXML, IRange, "{A13F3344-1FB5-4AEE-B636-862C29886685}")
};
// Data is the element (IXMLDOMNode); VarData a VT_DISPATCH of the element.
struct IEventXML : IEventT<IUnknown*> {
    VORA_INTERFACE(IEventXML, IEvent, "{544A7985-68BD-43F6-9FDA-30A9F384963E}")
};

// Offered by every track; fired only by the XML track's AddEvent as RangeUpdated(t, -1).
struct _TrackEvents : IUnknown {
    VORA_INTERFACE(_TrackEvents, IUnknown, "{7146BE0C-8C9F-4623-88B1-875FCA4BEDBA}")
    virtual HRESULT RangeUpdated(LONG t1, LONG t2) = 0;
};

struct IChannel : IDispatch {
    VORA_INTERFACE(IChannel, IDispatch, "{8E3F3E6F-7D6E-4293-B777-19D53478A630}")
    virtual HRESULT get_Name(Bstr* pVal) = 0;
    virtual HRESULT put_Name(const Bstr& newVal) = 0;
    virtual HRESULT get_Tracks(ITrackCollection** pVal) = 0;
};

struct IChannelCollection : IDispatch {
    VORA_INTERFACE(IChannelCollection, IDispatch, "{852040DA-E251-4E39-8C06-6EED3A7C662A}")
    virtual HRESULT get__NewEnum(IUnknown** ppUnk) = 0;
    // Index must be VT_BSTR; an unknown name gives S_OK with a null channel.
    virtual HRESULT item(const Variant& Index, IChannel** pVal) = 0;
    virtual HRESULT get_Count(LONG* pVal) = 0;
    virtual HRESULT Add(const Bstr& channelName, IChannel** pVal) = 0;
};

struct IRecording : IDispatch {
    VORA_INTERFACE(IRecording, IDispatch, "{A672DE80-FA95-49D4-822A-BD1EDBE5A411}")
    virtual HRESULT get_Channels(IChannelCollection** pVal) = 0;
    virtual HRESULT SaveToFile(const Bstr& fileName) = 0;
    virtual HRESULT get_Title(Bstr* pVal) = 0;
    virtual HRESULT put_Title(const Bstr& newVal) = 0;
    virtual HRESULT get_Comments(Bstr* pVal) = 0;
    virtual HRESULT put_Comments(const Bstr& newVal) = 0;
    // The input chain's result: S_OK, S_FALSE after warnings, or the pipeline's failure
    // with its error information left for the caller.
    virtual HRESULT LoadFromFile(const Bstr& fileName) = 0;
    virtual HRESULT NotifyUpdate(LONG t1, LONG t2) = 0;
    virtual HRESULT NotifyTracksAvailable() = 0;
    // _channelId a VT_BSTR channel name, _trackId a VT_I4 index into its track collection;
    // else E_INVALIDARG. The display asks (channel name, 0).
    virtual HRESULT GetTrack(const Variant& _channelId, const Variant& _trackId, ITrack** pVal) = 0;
    virtual HRESULT get_Path(Bstr* pVal) = 0;
};

struct _IRecordingEvents : IUnknown {
    VORA_INTERFACE(_IRecordingEvents, IUnknown, "{6065B8F0-8093-41A0-B1E3-1FD616768BDF}")
    // Fired when controls should need to repaint.
    virtual HRESULT Updated(LONG t1, LONG t2) = 0;
    // Fired when all of the tracks are available.
    virtual HRESULT TracksAvailable() = 0;
};

// One element of a chart: draws itself, tells the time extent of its data and what lies
// under a point. Nothing is kept between calls.
struct IPlottable : IUnknown {
    VORA_INTERFACE(IPlottable, IUnknown, "{711F834F-C342-4A2E-A71B-28A40C14CB1B}")
    // Draws pass di.mode into si.rcBounds: S_OK when the element did something, S_FALSE when
    // it has nothing to do in this pass. A numeric track draws the events of the columns
    // from one left of the rectangle to one right of it (and the events next to them, so
    // lines run on past the edges); E_INVALIDARG for timeScale <= 0, E_POINTER without hdc.
    virtual HRESULT Plot(const SizeInfo& si, const DrawInfo& di) = 0;
    // The extent of the data in scaled time at `scale` ms per unit: first and last event
    // time / scale, truncated toward zero. S_FALSE (outputs untouched) when there is no
    // data; E_INVALIDARG for scale <= 0.
    virtual HRESULT GetExtent(LONG scale, LONG* left, LONG* right) = 0;
    // What lies at scaled time x (the plot manager converts its pixel column) and device
    // row y (the coordinates of si.rcBounds): a text or object in retVal and S_OK, or
    // S_FALSE with retVal untouched when nothing can be told there. A numeric track answers
    // "name: value" or "name: low - high" for the events of column x when y lies on that
    // span.
    virtual HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y,
                          Variant* retVal) = 0;
};

// The store's classes. Channel, RangeByte, RangeShort, RangeUnknown and RangeXML are made
// only by other store objects and cannot be created by class id.
inline constexpr CLSID CLSID_TrackCollection = MakeGuid("{9E033209-7F95-46D9-BC1F-666B209E2660}");
inline constexpr CLSID CLSID_Channel = MakeGuid("{5CBF54F8-5500-458E-ACF5-F35001B1B4C2}");
inline constexpr CLSID CLSID_ChannelCollection = MakeGuid("{ABDDF35C-35E3-4AC1-9C90-EEDF4E8B8DB6}");
inline constexpr CLSID CLSID_Recording = MakeGuid("{92E50B9E-AD9B-4AB4-B79E-000306C4D8BF}");
inline constexpr CLSID CLSID_TrackByte = MakeGuid("{C9D9BBCE-6850-4CAB-8E31-CB171C974DFF}");
inline constexpr CLSID CLSID_EventByte = MakeGuid("{3F771C84-247A-4DD8-8ECD-55D4295FA22F}");
inline constexpr CLSID CLSID_RangeByte = MakeGuid("{A595C5BC-8BA1-4024-A804-C6E8258DB07D}");
inline constexpr CLSID CLSID_TrackDouble = MakeGuid("{0838C06A-7004-4B90-96B8-18C61F720750}");
inline constexpr CLSID CLSID_EventDouble = MakeGuid("{BB404E41-28A7-46B7-B52B-0760ABCA122C}");
inline constexpr CLSID CLSID_RangeDouble = MakeGuid("{B352F965-D6E7-40CC-9E27-501273B47E35}");
inline constexpr CLSID CLSID_TrackLong = MakeGuid("{968D836A-9067-4529-BD74-F4D09C6E2BF7}");
inline constexpr CLSID CLSID_EventLong = MakeGuid("{CEE7E66C-3503-42C9-B389-C8BB5A9770D4}");
inline constexpr CLSID CLSID_RangeLong = MakeGuid("{20B7E086-B5CE-42DE-A8D2-361B5F04F50E}");
inline constexpr CLSID CLSID_TrackShort = MakeGuid("{8BF0CD2B-D157-4725-887C-C3E8AFC8DF15}");
inline constexpr CLSID CLSID_EventShort = MakeGuid("{DF8F7770-007F-468C-8335-50F8AA3C0CE0}");
inline constexpr CLSID CLSID_RangeShort = MakeGuid("{0E15562C-AD09-49E9-B313-98CCE9E7B012}");
inline constexpr CLSID CLSID_TrackUnknown = MakeGuid("{FC9C3CB0-7CF9-4369-AC9F-CDDB4FA66D5E}");
inline constexpr CLSID CLSID_EventUnknown = MakeGuid("{084ADC33-5050-4D41-9A24-74CF8D5D7C34}");
inline constexpr CLSID CLSID_RangeUnknown = MakeGuid("{24531EF2-BF8E-49CC-AC2D-E31DB8FEADB2}");
inline constexpr CLSID CLSID_TrackVariant = MakeGuid("{89C979D9-CDA6-4A59-8890-CD757A818C55}");
inline constexpr CLSID CLSID_EventVariant = MakeGuid("{6B4526A4-1885-4D97-8BA6-9CA92F1BD6AA}");
inline constexpr CLSID CLSID_RangeVariant = MakeGuid("{1D3F5022-4F4C-4A4D-9037-51DDCF35132A}");
inline constexpr CLSID CLSID_EventXML = MakeGuid("{B3D10E44-69D7-4577-9CCA-FC8FAE6BC8C4}");
inline constexpr CLSID CLSID_RangeXML = MakeGuid("{C8B7E3FA-5A48-457E-B88C-6AECFBD57528}");
inline constexpr CLSID CLSID_TrackXML = MakeGuid("{3FD84653-E229-47AF-BAB4-87AAD3CA6E01}");
