#pragma once
// The display module's interfaces ("VorVisual 1.0 Type Library"): the plot manager and the
// plottables of a chart (grid, time line, traces), the plot control, the composite view and
// its tab pages, the view settings, the printout, and the interface by which a windowed
// control hands its widget to a Qt host. No code: modules include this header, never each
// other.
//
// Conventions: `long` is LONG (32-bit); BSTR is `const Bstr&` in and `Bstr*` out; VARIANT is
// `const Variant&` in and `Variant*` out; every method returns its HRESULT, and an out
// pointer that is null gives E_POINTER. Out interface pointers carry a reference.
//
// Units used throughout:
// - time: milliseconds from the start of the recording (the time of the store's tracks);
// - scale: milliseconds per device unit (pixel on screen, dot on a printer);
// - scaled time: time / scale, truncated toward zero;
// - visual position: a column on the chart's horizontal axis at one scale; it equals scaled
//   time up to a constant within one time slice, and every recording pause longer than ten
//   minutes is cut to 180000 ms worth of columns;
// - lengths on paper: micrometres (band heights; 70000 is 7 cm);
// - booleans put through these interfaces are true only when they equal VARIANT_TRUE (-1);
//   1 is false. Getters answer VARIANT_TRUE or VARIANT_FALSE.
// Band numbers count from 0 in the order the bands were added; a band range
// [startBand, endBand] includes both ends.
#include <compare>

#include "interfaces/Storage.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/gdi/DeviceContext.h"

class QWidget;

// The type library's id.
inline constexpr GUID LIBID_VorVisual = MakeGuid("{704F6608-F694-4DEC-86D0-A4316802350E}");

// The heart-rate scale of a chart.
enum EHRScale : LONG {
    hrs30to240 = 0,  // 30 to 240 bpm, 30 bpm per cm of paper
    hrs50to210 = 1,  // 50 to 210 bpm, 20 bpm per cm of paper
};

// The "type" of a row of the event-log stylesheet's row lists ("print" and "eventtrace"
// modes): which icon an event trace draws and which rows an ST trace keeps.
enum EEventType : LONG {
    etST = 0,  // biphasic-tqrs, episodic-tqrs-raise, baseline-raise
    etUser = 1,
    etPoorSignal = 2,  // check-electrode
    etConnect = 3,     // transducer now connected
    etDisconnect = 4,  // transducer now disconnected
    etBreech = 5,
    etBaselineMissing = 6,
    etUnknown = 7,  // any other element
};

struct IPlotManager;
struct ISimplePlot;
struct IViewConfiguration;

// What every view of a recording offers its container: the recording it shows and the time
// it shows it from.
struct IVisual : IUnknown {
    VORA_INTERFACE(IVisual, IUnknown, "{864B567D-8AA7-49F0-A88E-F09B91A5144E}")
    // The recording shown, or null.
    virtual HRESULT get_Recording(IRecording** pVal) = 0;
    // Shows this recording (null: none); a plot repaints, a printout lays its chart out again.
    virtual HRESULT put_Recording(IRecording* newVal) = 0;
    // The time offset in ms; for plots and the composite view the time at the right edge of
    // the (main) plot. E_NOTIMPL where a view has no offset (the event-log printer).
    virtual HRESULT get_TimeOffset(LONG* pVal) = 0;
    // Moves the view to that offset; fires no TimeOffsetChanged.
    virtual HRESULT put_TimeOffset(LONG newVal) = 0;
};

// Fired by a view when the user (never a program) moved it to a new time offset (ms): a
// scroll by key, scroll bar or wheel, a click on an event. The sinks' results are ignored.
struct _IVisualEvents : IUnknown {
    VORA_INTERFACE(_IVisualEvents, IUnknown, "{25B9CB58-93BA-4960-AB9F-73893BD2B36F}")
    virtual HRESULT TimeOffsetChanged(LONG offset) = 0;
};

// The layout and drawing engine of one chart: horizontal bands stacked from the top, the
// plottable elements drawn over band ranges, and the time-slice table that cuts long pauses
// out of the time axis. It is itself the chart's IPlottable: Plot draws every visible element
// in the five passes, Query answers the hover from the elements under the point, GetExtent
// is the scaled-time extent of all elements (hidden ones included).
struct IPlotManager : IDispatch {
    VORA_INTERFACE(IPlotManager, IDispatch, "{2C627D1D-2946-4A63-8D22-6A3FA289596C}")
    // Appends a visible band: pixelHeight fixed pixels, or (pixelHeight 0) the share relHeight
    // (paper micrometres) of the height the fixed bands leave. Never fails.
    virtual HRESULT AddBand(LONG pixelHeight, LONG relHeight) = 0;
    // Appends a visible element drawn over bands [startBand, endBand]. E_INVALIDARG for a
    // band outside 0 .. count - 1, a null id, an element without IPlottable, or a mode that
    // does not convert to text. The mode (omitted: VT_EMPTY, VT_NULL or VT_ERROR, giving the
    // empty text) reaches the element as SizeInfo::mode. Ids compare exactly and may repeat.
    virtual HRESULT AddPlottable(const Bstr& id, LONG startBand, LONG endBand, IUnknown* element,
                                 const Variant& mode) = 0;
    // Lays the bands out for availPixelHeight pixels and gives the layout units (paper
    // micrometres per pixel: the visible bands' relHeights over the pixels left after the
    // fixed heights), -1 when no pixels are left. The callers pass it as SizeInfo::unitScale.
    virtual HRESULT pixelHeight(LONG availPixelHeight, LONG* height) = 0;
    // The recording's "Time Slices" track, whose event times are the pauses to cut (null
    // allowed: no cuts, and Plot draws nothing). Setting it invalidates the slice table.
    virtual HRESULT put_TimeSliceTrack(ITrackByte* track) = 0;
    virtual HRESULT get_TimeSliceTrack(ITrackByte** track) = 0;
    // The visual positions of the start and the end of all elements' data at `scale`.
    // E_INVALIDARG for a scale below 1 (also for TimeToVisual and VisualToTime).
    virtual HRESULT GetVisualExtent(LONG scale, LONG* left, LONG* right) = 0;
    // Time (ms) to visual position at `scale`; a time inside a cut pause gives the last
    // position before the cut.
    virtual HRESULT TimeToVisual(LONG scale, LONG time, LONG* vis) = 0;
    // Visual position to time (ms, a multiple of scale); a position inside a cut gives the
    // last time before it.
    virtual HRESULT VisualToTime(LONG scale, LONG vis, LONG* time) = 0;
    // E_INVALIDARG for a band outside 0 .. count - 1. A hidden band gives its share of the
    // height to the other relative bands.
    virtual HRESULT ShowBand(LONG bandId, VARIANT_BOOL bShow) = 0;
    virtual HRESULT BandVisible(LONG bandId, VARIANT_BOOL* retVal) = 0;
    // Moves the first element with the id to bands [startBand, endBand] and gives it the mode
    // (omitted: the empty text). E_INVALIDARG as AddPlottable, and when no element has the id.
    virtual HRESULT EditPlottable(const Bstr& id, LONG startBand, LONG endBand,
                                  const Variant& mode) = 0;
    // Shows or hides the first element with the id; E_INVALIDARG when no element has it. A
    // hidden element neither draws nor answers the hover, but counts in the extent.
    virtual HRESULT ShowPlottable(const Bstr& id, VARIANT_BOOL bShow) = 0;
    // The bands [startBand, endBand] that the pause and data-start markers span; not checked
    // here: markers over bands that do not exist are not drawn.
    virtual HRESULT SetSeparator(LONG startBand, LONG endBand) = 0;
    // Removes every band and element; the time-slice track stays.
    virtual HRESULT Reset() = 0;
};

// The scrolling chart control. Its horizontal position is the visual position of the right
// edge of its client area; its time scale follows its height through the aspect.
struct ISimplePlot : IDispatch {
    VORA_INTERFACE(ISimplePlot, IDispatch, "{A70D306E-4F2E-449D-8EEB-F458F61AE1D8}")
    virtual HRESULT put_BackColor(OLE_COLOR clr) = 0;
    virtual HRESULT get_BackColor(OLE_COLOR* pclr) = 0;
    // Handed to every element as DrawInfo::color.
    virtual HRESULT put_ForeColor(OLE_COLOR clr) = 0;
    virtual HRESULT get_ForeColor(OLE_COLOR* pclr) = 0;
    // ms per pixel. Setting keeps the time at the right edge; E_INVALIDARG below 1.
    virtual HRESULT get_TimeScale(LONG* pVal) = 0;
    virtual HRESULT put_TimeScale(LONG newVal) = 0;
    // The time (ms) at the right edge. Setting scrolls there, held within the data's extent,
    // and fires no TimeOffsetChanged.
    virtual HRESULT get_Offset(LONG* pVal) = 0;
    virtual HRESULT put_Offset(LONG newVal) = 0;
    // ms per millimetre of paper (6000: 1 cm per minute); the time scale becomes
    // aspect x layout units / 1000 at the current height. E_INVALIDARG for 0 or below.
    virtual HRESULT get_Aspect(LONG* pVal) = 0;
    virtual HRESULT put_Aspect(LONG newVal) = 0;
    // Setting loads the file into a new recording and shows it: S_OK, S_FALSE when the load
    // warned (shown all the same), or the load's failure with the view left as it was.
    virtual HRESULT get_Path(Bstr* pVal) = 0;
    virtual HRESULT put_Path(const Bstr& newVal) = 0;
    virtual HRESULT get_PlotManager(IPlotManager** pVal) = 0;
    // Recomputes the time scale from the aspect and repaints the whole control.
    virtual HRESULT Redraw() = 0;
};

// The paper of one band: stripes, minute lines, value lines and labels. Values are in the
// band's value units (bpm, mmHg, hundredths of T/QRS); times in ms. Every accessor returns
// S_OK unless said otherwise.
struct ISimpleGrid : IDispatch {
    VORA_INTERFACE(ISimpleGrid, IDispatch, "{C67EC73F-81A1-4E4E-B770-7919443BC7AD}")
    // ms between major vertical lines, which fall on whole multiples of the local clock.
    // 0 or below: no grid.
    virtual HRESULT get_XSpacing(LONG* pVal) = 0;
    virtual HRESULT put_XSpacing(LONG newVal) = 0;
    // Value step between major horizontal lines; 0 or below: no grid.
    virtual HRESULT get_YSpacing(LONG* pVal) = 0;
    virtual HRESULT put_YSpacing(LONG newVal) = 0;
    // Colour of every line and text.
    virtual HRESULT get_Color(OLE_COLOR* pVal) = 0;
    virtual HRESULT put_Color(OLE_COLOR newVal) = 0;
    // Values at the band's top and bottom edge.
    virtual HRESULT get_MaxValue(LONG* pVal) = 0;
    virtual HRESULT put_MaxValue(LONG newVal) = 0;
    virtual HRESULT get_MinValue(LONG* pVal) = 0;
    virtual HRESULT put_MinValue(LONG newVal) = 0;
    // Appends a stripe of paper colour from minVal (bottom) to maxVal (top).
    virtual HRESULT AddStripe(OLE_COLOR color, LONG minVal, LONG maxVal) = 0;
    // The track whose start time aligns the minute lines; E_INVALIDARG for null.
    virtual HRESULT get_Track(ITrack** pVal) = 0;
    virtual HRESULT put_Track(ITrack* newVal) = 0;
    // Repeated at every label column; null or empty: none.
    virtual HRESULT get_Caption(Bstr* pVal) = 0;
    virtual HRESULT put_Caption(const Bstr& newVal) = 0;
    // Value step between labels; 0: YSpacing.
    virtual HRESULT get_LabelYSpacing(LONG* pVal) = 0;
    virtual HRESULT put_LabelYSpacing(LONG newVal) = 0;
    // The first label's distance above the lowest label value.
    virtual HRESULT get_LabelYOffset(LONG* pVal) = 0;
    virtual HRESULT put_LabelYOffset(LONG newVal) = 0;
    // ms between label columns; 0: XSpacing.
    virtual HRESULT get_LabelXSpacing(LONG* pVal) = 0;
    virtual HRESULT put_LabelXSpacing(LONG newVal) = 0;
    // ms added to each label column.
    virtual HRESULT get_LabelXOffset(LONG* pVal) = 0;
    virtual HRESULT put_LabelXOffset(LONG newVal) = 0;
    // The first horizontal line's distance above MinValue.
    virtual HRESULT get_YOffset(LONG* pVal) = 0;
    virtual HRESULT put_YOffset(LONG newVal) = 0;
    // Kept and returned; not used in drawing.
    virtual HRESULT get_XOffset(LONG* pVal) = 0;
    virtual HRESULT put_XOffset(LONG newVal) = 0;
    virtual HRESULT get_ShowLabels(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_ShowLabels(VARIANT_BOOL newVal) = 0;
    // The dotted half-step lines.
    virtual HRESULT get_ShowYHalfSpacing(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_ShowYHalfSpacing(VARIANT_BOOL newVal) = 0;
    // Value at which the caption is centred.
    virtual HRESULT get_CaptionYPosition(LONG* pVal) = 0;
    virtual HRESULT put_CaptionYPosition(LONG newVal) = 0;
    // Factor applied to a value before it is formatted.
    virtual HRESULT get_LabelScale(double* pVal) = 0;
    virtual HRESULT put_LabelScale(double newVal) = 0;
    // A printf conversion of one double (default "%.0f"), written with "." whatever the
    // locale.
    virtual HRESULT get_LabelFormatString(Bstr* pVal) = 0;
    virtual HRESULT put_LabelFormatString(const Bstr& newVal) = 0;
    // The stripes' lines and the major lines.
    virtual HRESULT get_ShowGridlines(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_ShowGridlines(VARIANT_BOOL newVal) = 0;
    // Step of the dotted lines; 0: YSpacing / 2.
    virtual HRESULT get_YHalfSpacing(LONG* pVal) = 0;
    virtual HRESULT put_YHalfSpacing(LONG newVal) = 0;
    // Highest and lowest label values, both included; 0: MaxValue, MinValue.
    virtual HRESULT get_LabelMaxValue(LONG* pVal) = 0;
    virtual HRESULT put_LabelMaxValue(LONG newVal) = 0;
    virtual HRESULT get_LabelMinValue(LONG* pVal) = 0;
    virtual HRESULT put_LabelMinValue(LONG newVal) = 0;
    // Kept and returned; not used in drawing.
    virtual HRESULT get_AltColor(OLE_COLOR* pVal) = 0;
    virtual HRESULT put_AltColor(OLE_COLOR newVal) = 0;
};

// Writes the local clock time every ten minutes (wider apart when compressed) and answers a
// hover with the local date and time of the point.
struct ITimeLine : IDispatch {
    VORA_INTERFACE(ITimeLine, IDispatch, "{F3A9CE15-E21A-4F47-8575-EC024444C4CB}")
    // The track whose start time the labels count from; E_INVALIDARG for null.
    virtual HRESULT put_Track(ITrack* newVal) = 0;
    virtual HRESULT get_Track(ITrack** pVal) = 0;
};

// The track of a trace. Each trace class holds the track under its own interface (the event
// traces ITrackXML, the T/QRS trace ITrackUnknown, the line trace ITrack).
struct ITrace : IDispatch {
    VORA_INTERFACE(ITrace, IDispatch, "{0AF2294D-2FE1-4989-AF6D-FD637B498CF8}")
    // Null when none is held.
    virtual HRESULT get_Track(ITrack** pVal) = 0;
    // E_INVALIDARG for null or a track without the class's track interface; no track is
    // held afterwards.
    virtual HRESULT put_Track(ITrack* newVal) = 0;
};

// One numeric track drawn as a curve by the track itself, with the trace's colour, pen and
// value range.
struct ILineTrace : ITrace {
    VORA_INTERFACE(ILineTrace, ITrace, "{0E00FFD0-1461-4070-84DF-B02B92217309}")
    virtual HRESULT get_Color(OLE_COLOR* pVal) = 0;
    virtual HRESULT put_Color(OLE_COLOR newVal) = 0;
    // Device units: pixels on screen, dots on a printer.
    virtual HRESULT get_PenWidth(LONG* pVal) = 0;
    virtual HRESULT put_PenWidth(LONG newVal) = 0;
    // The values at the top and bottom of the bands when AutoScale is VARIANT_FALSE.
    virtual HRESULT get_MaxValue(LONG* pVal) = 0;
    virtual HRESULT put_MaxValue(LONG newVal) = 0;
    virtual HRESULT get_MinValue(LONG* pVal) = 0;
    virtual HRESULT put_MinValue(LONG newVal) = 0;
    // Stored unchanged. Anything but VARIANT_FALSE: the track scales itself to its own limits.
    virtual HRESULT get_AutoScale(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_AutoScale(VARIANT_BOOL newVal) = 0;
    // Stored unchanged. VARIANT_TRUE only: a circle at each value instead of a line.
    virtual HRESULT get_Symbol(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_Symbol(VARIANT_BOOL newVal) = 0;
};

// The event log on the chart: an icon and a text per event, stacked where they overlap.
struct IEventTrace : ITrace {
    VORA_INTERFACE(IEventTrace, ITrace, "{DFFC98EA-A490-49EA-BD82-EAB360118427}")
};

// A " ST Event " box ending at the time of each ST event.
struct ISTEventTrace : ITrace {
    VORA_INTERFACE(ISTEventTrace, ITrace, "{AE7CC2CA-8A5E-492C-84C2-68538F501A3B}")
};

// The averaged ECG complexes of the "ECG Average" track; the element's mode chooses T/QRS
// marks ("TQRS"), biphasic grades ("BP") or the complexes themselves ("ECGAvg").
struct ITQRSTrace : ITrace {
    VORA_INTERFACE(ITQRSTrace, ITrace, "{BFDEEE91-5319-4FFF-B4A4-800210E20482}")
};

// The view settings the user chooses, their registry values, and the chart layout built from
// them. Nothing is checked on put except where said.
struct IViewConfiguration : IDispatch {
    VORA_INTERFACE(IViewConfiguration, IDispatch, "{CD99054F-383A-4AB8-B535-5F6700A5CDB7}")
    // Lays out the chart (and for the composite view its tab pages) of a visual that answers
    // IMultiView, ISimplePlot or IPlotPrintout; E_FAIL for null or any other visual.
    virtual HRESULT Init(IVisual* visual) = 0;
    // Dots per inch a printout's chart is laid out at (its pen widths); a printout that prints
    // on a device of another resolution writes the device's here. Never stored in the registry.
    virtual HRESULT get_HDPI(LONG* pVal) = 0;
    virtual HRESULT put_HDPI(LONG newVal) = 0;
    virtual HRESULT get_VDPI(LONG* pVal) = 0;
    virtual HRESULT put_VDPI(LONG newVal) = 0;
    virtual HRESULT get_HRScaleType(EHRScale* pVal) = 0;
    virtual HRESULT put_HRScaleType(EHRScale newVal) = 0;
    // Paper speed in cm per minute (the viewer offers vora::chart::paper_speed::kOffered).
    virtual HRESULT get_TimeScale(LONG* pVal) = 0;
    virtual HRESULT put_TimeScale(LONG newVal) = 0;
    // regKey is a path below HKEY_CURRENT_USER when bUser is VARIANT_TRUE, else below
    // HKEY_LOCAL_MACHINE. S_OK when loaded; S_FALSE when the
    // key is missing or its "Time Scale" is 0 or below, nothing changed (the caller then tries
    // the machine key); E_FAIL when the key cannot be opened for another reason.
    virtual HRESULT LoadFromRegistry(const Bstr& regKey, VARIANT_BOOL bUser) = 0;
    // Writes the three values; E_FAIL when the key cannot be created.
    virtual HRESULT SaveToRegistry(const Bstr& regKey, VARIANT_BOOL bUser) = 0;
    // Shows the patient's name and id on the information page (printouts show them always).
    virtual HRESULT get_DisplayPatientInfo(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_DisplayPatientInfo(VARIANT_BOOL newVal) = 0;
};

// A page that shows one track's XML document as HTML through the module's stylesheets.
struct IDHTMLView : IDispatch {
    VORA_INTERFACE(IDHTMLView, IDispatch, "{3A90F8AE-EA90-49AB-9D93-4A71492C83E0}")
    // source: a stylesheet resource number of the module (VT_I4); source2: a second one whose
    // templates join the first, or omitted; baseURL: unused for resources. Does not render.
    // E_FAIL when a stylesheet cannot be loaded, a path or URL included.
    virtual HRESULT Init(const Variant& source, const Variant& source2, const Bstr& baseURL) = 0;
    // The channel whose first track's document is shown (null: none); setting renders again.
    virtual HRESULT get_Channel(Bstr* pVal) = 0;
    virtual HRESULT put_Channel(const Bstr& newVal) = 0;
    // A stylesheet parameter, in force from the next render on.
    virtual HRESULT SetParam(const Bstr& name, const Variant& value) = 0;
    // Called by the page when an event is clicked: fires TimeOffsetChanged with the value
    // converted to ms.
    virtual HRESULT _OffsetChange(const Variant& offset) = 0;
};

// The "ECG Average" page: the three newest complexes at or before the time offset.
struct IECGAverageView : IDispatch {
    VORA_INTERFACE(IECGAverageView, IDispatch, "{177C46EF-E389-42DA-B534-5044A5BD6DA8}")
};

// One recording laid out on paper: event-log pages (portrait) first, then chart pages
// (landscape). The caller resets it, counts the pages for a printer (Init), then prints each
// page into the device context of that page.
struct IPlotPrintout : IUnknown {
    VORA_INTERFACE(IPlotPrintout, IUnknown, "{05D48CE1-2925-410C-AA34-E351769E1F5F}")
    // Draws page pageNum (from 0) into hdc. E_INVALIDARG for a page outside
    // 0 .. TotalPages - 1.
    virtual HRESULT Print(vora::gdi::DeviceContext* hdc, LONG pageNum) = 0;
    // E_NOTIMPL.
    virtual HRESULT get_Path(Bstr* pVal) = 0;
    // Loads the file into a new recording and lays it out: S_OK, S_FALSE when the load warned,
    // or the load's failure with the printout left as it was.
    virtual HRESULT put_Path(const Bstr& newVal) = 0;
    virtual HRESULT get_PlotManager(IPlotManager** pVal) = 0;
    virtual HRESULT get_Configuration(IViewConfiguration** pVal) = 0;
    // Replaces the configuration and lays the chart out again; E_INVALIDARG for null.
    virtual HRESULT put_Configuration(IViewConfiguration* newVal) = 0;
    // Paper speed in cm per minute, set by the layout from the configuration; the chart and the
    // header's settings print at it, and 0 or below prints at the default speed.
    virtual HRESULT get_TimeScale(LONG* pVal) = 0;
    virtual HRESULT put_TimeScale(LONG newVal) = 0;
    // The page count of the last Init; 0 before.
    virtual HRESULT TotalPages(LONG* retVal) = 0;
    // Lays the chart out again from the configuration and the recording.
    virtual HRESULT Reset() = 0;
    // 1 for an event-log page, 0 for a chart page.
    virtual HRESULT IsEventLogPage(LONG pageNum, LONG* retVal) = 0;
    // Counts the pages for this device (at least one event-log page, also for an empty log).
    virtual HRESULT Init(vora::gdi::DeviceContext* hdc) = 0;
};

// Where a page of the printed event log starts: a row (from 0), and where printing goes on
// inside it: 0 from the row's start, otherwise where the column before left a row too long
// for one column (a value the printer gave back, never made up by a caller).
struct EventLogPosition {
    LONG row = 0;
    LONG offset = 0;
    friend auto operator<=>(const EventLogPosition&, const EventLogPosition&) = default;
};

// The printed event log: rows of time and word-wrapped text, in one column when the rest
// fits, else in two half-width columns; a row longer than a column goes on in the next.
struct IEventLogPrint : IDispatch {
    VORA_INTERFACE(IEventLogPrint, IDispatch, "{DD365F59-0281-4A52-9375-523B6B067168}")
    virtual HRESULT get_Channel(Bstr* pVal) = 0;
    // Rebuilds the rows from the channel's first track of the recording set through IVisual.
    virtual HRESULT put_Channel(const Bstr& newVal) = 0;
    // Lays out, and unless measureOnly is non-zero draws, the rows from *pStart into rect.
    // S_OK when the last row was placed (*pStart unchanged); S_FALSE when rows remain,
    // *pStart then being where the next page starts. A start that is no place in the rows
    // (a row outside 0 .. row count, an offset the rows do not have) draws nothing and
    // gives S_OK.
    virtual HRESULT Draw(vora::gdi::DeviceContext* dc, RECT rect, LONG measureOnly,
                         EventLogPosition* pStart) = 0;
};

// The composite view: main plot, overview plot and tab pages on one recording and one time
// offset. Its IDispatch is its own (the dispatch ids below).
struct IMultiView : IDispatch {
    VORA_INTERFACE(IMultiView, IDispatch, "{5E86B4E4-50EB-4055-AB3A-C721874156FC}")
    // Setting loads the file and lays the view out again: S_OK, S_FALSE when the load warned
    // (shown all the same), or the load's failure with the previous recording kept.
    virtual HRESULT get_Path(Bstr* pVal) = 0;
    virtual HRESULT put_Path(const Bstr& newVal) = 0;
    // The time (ms) at the right edge of the main plot. Setting moves every member and fires
    // DMultiViewEvents::OnOffsetChange.
    virtual HRESULT get_Offset(LONG* pVal) = 0;
    virtual HRESULT put_Offset(LONG newVal) = 0;
    virtual HRESULT get_OverviewVisible(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_OverviewVisible(VARIANT_BOOL newVal) = 0;
    virtual HRESULT get_TabPagesVisible(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_TabPagesVisible(VARIANT_BOOL newVal) = 0;
    virtual HRESULT get_MainPlot(ISimplePlot** pVal) = 0;
    virtual HRESULT get_Overview(ISimplePlot** pVal) = 0;
    // Creates the control of that ProgID as a new tab page with this caption; a control that
    // answers IVisual joins the view's recording and offset under the caption's name. The
    // creation's failure is returned as it is.
    virtual HRESULT AddTabbedControl(const Bstr& caption, const Bstr& progId,
                                     IDispatch** retVal) = 0;
    virtual HRESULT get_Configuration(IViewConfiguration** pVal) = 0;
    // Removes every member and tab page and lays the view out again from the configuration.
    virtual HRESULT Reset() = 0;
    // Puts the two plots (back) into the view's group of members.
    virtual HRESULT Init() = 0;
};

// Dispatch ids of IMultiView, as its GetIDsOfNames answers them (the names also with the
// prefixes get_ and put_ for properties, compared ignoring case).
enum MultiViewDispId : DISPID {
    DISPID_MultiViewPath = 1,
    DISPID_MultiViewOffset = 2,
    DISPID_MultiViewOverviewVisible = 3,
    DISPID_MultiViewTabPagesVisible = 4,
    DISPID_MultiViewMainPlot = 5,
    DISPID_MultiViewOverview = 6,
    DISPID_MultiViewAddTabbedControl = 7,
    DISPID_MultiViewConfiguration = 8,
    DISPID_MultiViewReset = 9,
    DISPID_MultiViewInit = 10,
};

// What the composite view tells its container, called through IDispatch::Invoke.
struct DMultiViewEvents : IDispatch {
    VORA_INTERFACE(DMultiViewEvents, IDispatch, "{2A36AFE1-E385-42A1-8018-0FCE01817910}")
};

// Dispatch ids of DMultiViewEvents.
enum DMultiViewEventsDispId : DISPID {
    DISPID_OnOffsetChange = 1,  // (newOffset VT_I4, ms at the main plot's right edge)
};

// Offered by every windowed control (plot, composite view, HTML and ECG pages) to its Qt
// host. The widget belongs to its Qt parent (to the caller when parent is null) and holds a
// reference on the control while it lives; destroying it unadvises the control's connections
// and releases what the control's window held, as closing the control's window does.
struct IWindowedControl : IUnknown {
    VORA_INTERFACE(IWindowedControl, IUnknown, "{ADB0278F-B0EA-4B4F-BB75-20F61F64BCBA}")
    // Creates the control's widget under parent. A control has at most one widget alive:
    // E_UNEXPECTED (and *widget null) while it lives; a new one may be created after it is
    // destroyed.
    virtual HRESULT CreateWidget(QWidget* parent, QWidget** widget) = 0;
};

// The display module's classes.
inline constexpr CLSID CLSID_PlotManager = MakeGuid("{046CC2C5-A3F6-4D19-973B-093F4A579875}");
inline constexpr CLSID CLSID_SimplePlot = MakeGuid("{45170685-06B3-4E43-81EA-52674C808144}");
inline constexpr CLSID CLSID_SimpleGrid = MakeGuid("{09B13E33-34A9-4D5E-B0D4-C697EAD34888}");
inline constexpr CLSID CLSID_TimeLine = MakeGuid("{75B362E6-005B-496D-B7C3-15906D9D951A}");
inline constexpr CLSID CLSID_LineTrace = MakeGuid("{5CDEE866-44F6-4DD7-8CE7-BD640F73E5B9}");
inline constexpr CLSID CLSID_ViewConfiguration = MakeGuid("{AC91DD7B-3B91-4834-833B-3F0109811A05}");
inline constexpr CLSID CLSID_DHTMLView = MakeGuid("{69882F9E-63BF-41C2-AD5D-21029E182C47}");
inline constexpr CLSID CLSID_EventTrace = MakeGuid("{5AA48254-5B6B-49A7-9C5B-177167276413}");
inline constexpr CLSID CLSID_STEventTrace = MakeGuid("{348266B3-FD48-4DCF-873B-061F437E3678}");
inline constexpr CLSID CLSID_TQRSTrace = MakeGuid("{3C53719E-CCB3-4A21-9A7D-9DA76F230C5F}");
inline constexpr CLSID CLSID_ECGAverageView = MakeGuid("{66309A72-4AA4-429D-859A-82636C6E59FC}");
inline constexpr CLSID CLSID_PlotPrintout = MakeGuid("{895C88E3-B990-4A96-83EE-94AC0736D761}");
inline constexpr CLSID CLSID_EventLogPrint = MakeGuid("{17A8F31F-D98D-45D2-A715-7A1154F7116D}");
inline constexpr CLSID CLSID_MultiView = MakeGuid("{79DFFC62-2DC5-4AFD-A2B5-4ACA72D827EC}");
