#pragma once
// One recording laid out on paper: event-log pages (portrait) first, then chart pages
// (landscape), each with its header table. The chart is the view configuration's printout
// layout in the printout's own plot manager, printed at a whole number of milliseconds per
// printer dot; chart pages are cut from its visual extent at that scale, so together they
// show every position of it once. The chart and the header's settings cell both take the
// paper speed the layout handed over (TimeScale).
//
// Init makes the event-log rows (one transform of the whole log), counts the pages for one
// device resolution and keeps where every event-log page starts at that resolution; the
// pages then draw from those rows. A Print on a device of another resolution (a preview
// against the printer) lays the event log out again, once, from the same rows, and has the
// configuration lay the chart out again for that resolution, which the configuration keeps.
// Only the paper speed stays as the last Reset handed it over: the pages were counted at it.
#include <functional>
#include <vector>

#include "interfaces/VorVisual.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "visual/chart/ChartLayout.h"
#include "visual/chart/VisualGroup.h"
#include "visual/geometry/PaperUnits.h"
#include "visual/print/HeaderTable.h"

namespace vora::visual {

class PlotPrintout final
    : public ComObject<PlotPrintout, IVisual, _IRecordingEvents, _IVisualEvents, IPlotPrintout,
                       ProvideClassInfo2<void>, SupportErrorInfo<IPlotPrintout>> {
  public:
    // Its plot manager, configuration, event-log printer and recordings are created through
    // `create` (the registry unless a test says otherwise).
    explicit PlotPrintout(ObjectCreator create = CreateRegisteredObject);
    ~PlotPrintout() override;

    HRESULT FinalConstruct();

    // IPlotPrintout
    HRESULT Print(vora::gdi::DeviceContext* hdc, LONG pageNum) override;
    HRESULT get_Path(Bstr*) override { return E_NOTIMPL; }
    HRESULT put_Path(const Bstr& newVal) override;
    HRESULT get_PlotManager(IPlotManager** pVal) override;
    HRESULT get_Configuration(IViewConfiguration** pVal) override;
    HRESULT put_Configuration(IViewConfiguration* newVal) override;
    HRESULT get_TimeScale(LONG* pVal) override;
    HRESULT put_TimeScale(LONG newVal) override;
    HRESULT TotalPages(LONG* retVal) override;
    HRESULT Reset() override;
    HRESULT IsEventLogPage(LONG pageNum, LONG* retVal) override;
    HRESULT Init(vora::gdi::DeviceContext* hdc) override;

    // IVisual
    HRESULT get_Recording(IRecording** pVal) override;
    HRESULT put_Recording(IRecording* newVal) override;
    HRESULT get_TimeOffset(LONG* pVal) override;
    HRESULT put_TimeOffset(LONG newVal) override;

    // _IRecordingEvents
    HRESULT Updated(LONG, LONG) override { return S_OK; }
    HRESULT TracksAvailable() override { return S_OK; }

    // _IVisualEvents, from the members of the group: a printout does not move.
    HRESULT TimeOffsetChanged(LONG) override { return S_OK; }

    // The clock of the "Printout Time" cell (local time); tests pin it.
    void SetClock(std::function<DATE()> clock) { clock_ = std::move(clock); }

    // The tables as the last Print filled them.
    const HeaderTable& RecordingTable() const { return recordingTable_; }
    const HeaderTable& PrintoutTable() const { return printoutTable_; }

  private:
    // The TimeScale the chart and the header print at; 0 or below counts as the default.
    CmPerMinute PaperSpeed() const { return paperSpeed_.value > 0 ? paperSpeed_ : CmPerMinute{}; }
    void CountEventLogPages(vora::gdi::DeviceContext& dc);
    void LayOutFor(LONG dpiX, LONG dpiY);
    bool ChartExtent(MsPerPixel msPerDot, LONG* left, LONG* right);
    void FillHeaders(LONG pageNum);
    void PrintEventLogPage(vora::gdi::DeviceContext& dc, LONG pageNum);
    void PrintChartPage(vora::gdi::DeviceContext& dc, LONG chartPage);

    ObjectCreator create_;
    VisualGroup<PlotPrintout> group_{this};
    Bstr path_;
    LONG eventLogPages_ = 0;
    LONG totalPages_ = 0;
    LONG currentPage_ = 0;
    CmPerMinute paperSpeed_;  // TimeScale, as the last Reset's layout handed it over
    ComPtr<IPlotManager> plotManager_;
    ComPtr<IViewConfiguration> configuration_;
    ComPtr<IEventLogPrint> eventLogPrint_;
    HeaderTable recordingTable_;
    HeaderTable printoutTable_;
    // The event-log printer holds the rows of this layout: made by Init, and again by the
    // first event-log page after a Reset that no Init followed.
    bool eventLogRowsMade_ = false;
    // Where every event-log page starts, for a device of this resolution.
    std::vector<EventLogPosition> eventLogStarts_;
    LONG startsDpiX_ = 0;
    LONG startsDpiY_ = 0;
    std::function<DATE()> clock_;
};

}  // namespace vora::visual
