/*
 * Lays a recording out on paper as numbered pages. FinalConstruct creates the plot manager, view
 * configuration and event-log printer. Init counts event-log pages by measure-only draws, and
 * chart pages from the chart's visual extent at the paper speed. Print re-lays the chart out for
 * the device, fills both header tables, then paints either an event-log page or a chart page.
 * Event-log page starts are kept per resolution and counted again when a page meets another
 * resolution, or when no rows were made since a Reset. The event-log printer is in the visual
 * group only around each count or page.
 */
#include "visual/print/PlotPrintout.h"

#include <chrono>

#include "interfaces/RecordingContract.h"
#include "platform/com/Variant.h"
#include "platform/time/RecordingTime.h"
#include "visual/chart/PropertyAccess.h"
#include "visual/geometry/ChartMath.h"
#include "visual/print/ChartPages.h"
#include "visual/print/PrintPageGeometry.h"
#include "visual/print/PrintoutHeader.h"
#include "visual/render/DisplayLocale.h"

namespace vora::visual {

using namespace vora::gdi;

namespace {

// The member name under which the event-log printer joins and leaves the group.
const Bstr kEventLogMember("Event log");

// A creator failure is returned as is. A success without an object, or an object without I,
// becomes E_NOINTERFACE; out is only assigned once an object exists.
template <class I>
HRESULT CreateAs(const ObjectCreator& create, REFCLSID clsid, ComPtr<I>& out) {
    ComPtr<IUnknown> object;
    HRESULT hr = create(clsid, &object);
    if (FAILED(hr))
        return hr;
    if (!object)
        return E_NOINTERFACE;
    out = object.As<I>();
    return out ? S_OK : E_NOINTERFACE;
}

// The local time now, as the system's clock gives it.
DATE NowLocal() {
    // 100 ns ticks from 1601 to 1970.
    constexpr int64_t kUnixEpoch = 116444736000000000;
    // Microseconds times 10 are 100 ns ticks; adding the epoch offset gives FILETIME ticks, split
    // into low and high DWORDs.
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const uint64_t ticks = static_cast<uint64_t>(kUnixEpoch + since.count() * 10);
    FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    DATE utc = 0, local = 0;
    // A failed conversion yields DATE 0, not an error.
    if (!vora::datetime::FileTimeToDate(ft, &utc) ||
        !vora::datetime::UtcDateToLocalDate(utc, &local))
        return 0;
    return local;
}

// True points on a device of dpiY dots per inch.
FontPtr PageFont(LONG points, LONG dpiY) {
    FontDesc d;
    // Points times dpi over 72: 12 points at 600 dpi is 100 device units.
    d.height = -MulDiv(points, dpiY, 72);
    d.weight = 400;
    d.face = "Helvetica";
    return CreateFont(d);
}

}  // namespace

// The clock defaults to the system's local time; both tables start with labels and empty values.
PlotPrintout::PlotPrintout(ObjectCreator create)
    : create_(std::move(create)),
      recordingTable_(RecordingHeaderTable()),
      printoutTable_(PrintoutHeaderTable()),
      clock_(NowLocal) {}

PlotPrintout::~PlotPrintout() = default;

// Stops at the first failure, leaving the later members uncreated.
HRESULT PlotPrintout::FinalConstruct() {
    if (HRESULT hr = CreateAs(create_, CLSID_PlotManager, plotManager_); FAILED(hr))
        return hr;
    if (HRESULT hr = CreateAs(create_, CLSID_ViewConfiguration, configuration_); FAILED(hr))
        return hr;
    return CreateAs(create_, CLSID_EventLogPrint, eventLogPrint_);
}

HRESULT PlotPrintout::Print(DeviceContext* hdc, LONG pageNum) {
    if (!hdc)
        return E_POINTER;
    // totalPages_ comes from Init, so before any Init every page number is rejected.
    if (pageNum < 0 || pageNum >= totalPages_)
        return E_INVALIDARG;
    currentPage_ = pageNum;
    // The layout for this resolution comes first, so the header's range end and the chart page
    // both come from it.
    LayOutFor(hdc->DpiX(), hdc->DpiY());
    FillHeaders(pageNum);
    // Event-log pages come first; chart pages are numbered from 0 after them. For example, with 3
    // event-log pages, page 4 is chart page 1.
    if (pageNum < eventLogPages_)
        PrintEventLogPage(*hdc, pageNum);
    else
        PrintChartPage(*hdc, pageNum - eventLogPages_);
    return S_OK;
}

HRESULT PlotPrintout::put_Path(const Bstr& newVal) {
    ComPtr<IRecording> recording;
    if (HRESULT hr = CreateAs(create_, CLSID_Recording, recording); FAILED(hr))
        return hr;
    const HRESULT hr = recording->LoadFromFile(newVal);
    // S_FALSE also counts as loaded. Any other result keeps the previous recording and path and is
    // returned.
    if (hr == S_OK || hr == S_FALSE) {
        put_Recording(recording.Get());
        path_ = newVal;
    }
    return hr;
}

HRESULT PlotPrintout::get_PlotManager(IPlotManager** pVal) {
    if (!pVal)
        return E_POINTER;
    return plotManager_.CopyTo(pVal);
}

HRESULT PlotPrintout::get_Configuration(IViewConfiguration** pVal) {
    if (!pVal)
        return E_POINTER;
    return configuration_.CopyTo(pVal);
}

HRESULT PlotPrintout::put_Configuration(IViewConfiguration* newVal) {
    if (!newVal)
        return E_INVALIDARG;
    configuration_ = newVal;
    // Reset has the new configuration lay out the chart for this printout and marks the event-log
    // rows as to be made again.
    return Reset();
}

HRESULT PlotPrintout::get_TimeScale(LONG* pVal) {
    return GetProperty(paperSpeed_.value, pVal);
}

HRESULT PlotPrintout::put_TimeScale(LONG newVal) {
    // Only the value is stored; the page count stays as Init made it until the next Init.
    return PutProperty(paperSpeed_.value, newVal);
}

HRESULT PlotPrintout::TotalPages(LONG* retVal) {
    return GetProperty(totalPages_, retVal);
}

HRESULT PlotPrintout::Reset() {
    // Marks the rows as stale before the configuration lays out again through this printout.
    eventLogRowsMade_ = false;
    configuration_->Init(this);
    return S_OK;
}

HRESULT PlotPrintout::IsEventLogPage(LONG pageNum, LONG* retVal) {
    // Only compares with eventLogPages_: a negative page counts as event log, and a page past the
    // total counts as chart.
    return GetProperty<LONG>(pageNum < eventLogPages_ ? 1 : 0, retVal);
}

HRESULT PlotPrintout::Init(DeviceContext* hdc) {
    if (!hdc)
        return E_POINTER;
    eventLogRowsMade_ = false;
    CountEventLogPages(*hdc);
    // The count always keeps the first start, so even an empty log gives one event-log page.
    eventLogPages_ = static_cast<LONG>(eventLogStarts_.size());
    const MsPerPixel msPerDot = MsPerPrinterDot(hdc->DpiX(), PaperSpeed());
    const RECT chart = ChartPageRects(hdc->DpiX(), hdc->DpiY()).chart;
    LONG left = 0, right = 0;
    // With no data or no visual extent there are no chart pages.
    const LONG chartPages =
        ChartExtent(msPerDot, &left, &right) ? ChartPageCount(left, right, chart) : 0;
    // Saturated so a huge chart count cannot overflow LONG.
    totalPages_ = Saturate(int64_t{eventLogPages_} + chartPages);
    return S_OK;
}

HRESULT PlotPrintout::get_Recording(IRecording** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = ComPtr<IRecording>(group_.Recording()).Detach();
    return S_OK;
}

HRESULT PlotPrintout::put_Recording(IRecording* newVal) {
    group_.put_Recording(newVal);
    return Reset();
}

HRESULT PlotPrintout::get_TimeOffset(LONG* pVal) {
    return GetProperty(group_.TimeOffset(), pVal);
}

HRESULT PlotPrintout::put_TimeOffset(LONG newVal) {
    return group_.put_TimeOffset(newVal);
}

void PlotPrintout::CountEventLogPages(DeviceContext& dc) {
    const RECT area = EventLogPageRects(dc.DpiX(), dc.DpiY()).eventLog;
    group_.AddVisual(kEventLogMember, eventLogPrint_.Get());
    if (!eventLogRowsMade_) {
        // The whole log is transformed only once per Reset; recounts at other resolutions reuse
        // these rows.
        eventLogPrint_->put_Channel(Bstr(vora::recording::channel::kEvents));
        eventLogRowsMade_ = true;
    }
    // The first page always starts at the default position.
    eventLogStarts_.assign(1, EventLogPosition{});
    EventLogPosition at;
    // Every page but the last moves the start on; a renderer that does not ends the count.
    while (eventLogPrint_->Draw(&dc, area, 1, &at) == S_FALSE && at > eventLogStarts_.back())
        eventLogStarts_.push_back(at);
    group_.RemoveVisual(kEventLogMember);
    // Printing compares against this resolution to decide whether to count again.
    startsDpiX_ = dc.DpiX();
    startsDpiY_ = dc.DpiY();
}

// The pen widths on paper are device dots: a device of another resolution than the
// configuration's has the configuration lay the chart out again at the device's, which it
// keeps for the next layout. The pages were counted at the paper speed the last Reset handed
// over, so the chart and its header print at that one, whatever the configuration says now.
void PlotPrintout::LayOutFor(LONG dpiX, LONG dpiY) {
    LONG hdpi = 0, vdpi = 0;
    configuration_->get_HDPI(&hdpi);
    configuration_->get_VDPI(&vdpi);
    // A device at the configuration's resolution needs no new layout, so the paper speed is
    // untouched.
    if (hdpi == dpiX && vdpi == dpiY)
        return;
    configuration_->put_HDPI(dpiX);
    configuration_->put_VDPI(dpiY);
    const CmPerMinute counted = paperSpeed_;
    configuration_->Init(this);
    paperSpeed_ = counted;
}

bool PlotPrintout::ChartExtent(MsPerPixel msPerDot, LONG* left, LONG* right) {
    ComPtr<IPlottable> chart = plotManager_.As<IPlottable>();
    LONG dataLeft = 0, dataRight = 0;
    // No data: no chart pages.
    if (!chart || chart->GetExtent(msPerDot.value, &dataLeft, &dataRight) != S_OK ||
        dataLeft > dataRight)
        return false;
    // The data extent must be non-empty before the visual extent is asked for. *left and *right
    // may be written even when false is returned.
    return plotManager_->GetVisualExtent(msPerDot.value, left, right) == S_OK && *left <= *right;
}

void PlotPrintout::FillHeaders(LONG pageNum) {
    HeaderDocumentFacts document;
    PrintoutFacts facts;
    ComPtr<ITrack> header;
    if (IRecording* recording = group_.Recording();
        recording &&
        SUCCEEDED(recording->GetTrack(Variant(vora::recording::channel::kHeader), Variant::I4(0),
                                      &header)) &&
        header) {
        if (DATE start = 0; SUCCEEDED(header->get_LocalStartTime(&start)))
            facts.start = start;
        ComPtr<IUnknown> xml;
        if (auto track = header.As<ITrackXML>(); track && SUCCEEDED(track->get_Xml(&xml)) && xml)
            document = ReadHeaderDocument(xml.As<IXMLDOMDocument>().Get());
        LONG left = 0, right = 0, t = 0;
        DATE end = 0;
        // The extent at 1 ms per pixel makes its right edge a time offset, turned into an absolute
        // date by the header track.
        if (ChartExtent(MsPerPixel{1}, &left, &right) &&
            SUCCEEDED(plotManager_->VisualToTime(1, right, &t)) &&
            SUCCEEDED(header->ToAbsoluteTime(t, VARIANT_TRUE, &end)))
            facts.rangeEnd = end;
    }
    // Taken at fill time, so each printed page carries its own printout time.
    facts.printedAt = clock_();
    // hrs50to210 stays if the configuration does not write a scale.
    EHRScale scale = hrs50to210;
    configuration_->get_HRScaleType(&scale);
    facts.paperSpeed = PaperSpeed();
    facts.hrScale = scale;
    facts.page = pageNum;
    facts.totalPages = totalPages_;
    // Writes the values into the members that RecordingTable and PrintoutTable return.
    FillHeaderTables(document, facts, *DisplayDateTimeLocale(), recordingTable_, printoutTable_);
}

void PlotPrintout::PrintEventLogPage(DeviceContext& dc, LONG pageNum) {
    const EventLogPageGeometry g = EventLogPageRects(dc.DpiX(), dc.DpiY());
    DrawHeaderTableAcross(dc, recordingTable_, g.recordingTable);
    DrawHeaderTableAcross(dc, printoutTable_, g.printoutTable);
    {
        // Restores the background mode, alignment and font before the log itself is drawn.
        DcStateSaver saved(dc);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        SelectedFont title(dc, PageFont(12, dc.DpiY()));
        dc.TextOut(g.title.x, g.title.y, "Event log");
        dc.SelectFont(PageFont(8, dc.DpiY()));
        dc.TextOut(g.footerLeft.x, g.footerLeft.y, "Tavrolin Vidavov");
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        dc.TextOut(g.footerRight.x, g.footerRight.y, "VORA Viewer K5P");
    }
    // Counts again after a Reset with no Init, or on a device of another resolution, such as a
    // preview against the printer.
    if (!eventLogRowsMade_ || dc.DpiX() != startsDpiX_ || dc.DpiY() != startsDpiY_)
        CountEventLogPages(dc);
    // A page the count at this resolution no longer reaches draws no rows.
    EventLogPosition start = pageNum < static_cast<LONG>(eventLogStarts_.size())
                                 ? eventLogStarts_[static_cast<size_t>(pageNum)]
                                 : EventLogPosition{-1, 0};
    group_.AddVisual(kEventLogMember, eventLogPrint_.Get());
    // The result is ignored: each page draws from its own stored start.
    eventLogPrint_->Draw(&dc, g.eventLog, 0, &start);
    group_.RemoveVisual(kEventLogMember);
}

void PlotPrintout::PrintChartPage(DeviceContext& dc, LONG chartPage) {
    const ChartPageGeometry g = ChartPageRects(dc.DpiX(), dc.DpiY());
    const MsPerPixel msPerDot = MsPerPrinterDot(dc.DpiX(), PaperSpeed());
    SizeInfo si;
    si.timeScale = msPerDot.value;
    si.autoVerticalScale = 1;
    si.rcBounds = g.chart;
    LONG left = 0, right = 0;
    // Without an extent, left stays 0 and the offset is taken from there.
    ChartExtent(msPerDot, &left, &right);
    si.xOffset = ChartPageOffset(left, chartPage, g.chart);
    plotManager_->pixelHeight(RectHeight(g.chart), &si.unitScale);

    DrawHeaderTableUpright(dc, recordingTable_, g.headerStrip);
    SelectedPen pen(dc, StockPen(StockPenId::Black));
    DrawInfo di;
    di.hdc = &dc;
    di.bPrinter = 1;
    if (const ComPtr<IPlottable> chart = plotManager_.As<IPlottable>())
        chart->Plot(si, di);
    // Framed after plotting, so the frame sits over the chart's edges.
    dc.FrameRgn(Region(g.chart), StockBrush(StockBrushId::Black), 1, 1);
}

}  // namespace vora::visual
