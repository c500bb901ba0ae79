#pragma once
// The printed event log: the rows of a recording's event log (the event-log stylesheet's
// printed row list of one channel's XML track) laid out page by page into a rectangle of a
// device context, in one column across when the rest fits there, else in two half-width
// columns. Measuring alone is how the printout counts its pages.
#include <span>
#include <vector>

#include "interfaces/VorVisual.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "visual/chart/EventRowSource.h"
#include "visual/print/EventLogLayout.h"

namespace vora::visual {

class EventLogPrint final : public ComObject<EventLogPrint, IEventLogPrint, IVisual,
                                             _IRecordingEvents, ProvideClassInfo2<void>> {
  public:
    EventLogPrint();

    // IEventLogPrint
    HRESULT get_Channel(Bstr* pVal) override;
    HRESULT put_Channel(const Bstr& newVal) override;
    HRESULT Draw(vora::gdi::DeviceContext* dc, RECT rect, LONG measureOnly,
                 EventLogPosition* pStart) override;

    // IVisual: the recording is only kept; the rows are built by put_Channel.
    HRESULT get_Recording(IRecording** pVal) override;
    HRESULT put_Recording(IRecording* newVal) override;
    HRESULT get_TimeOffset(LONG*) override { return E_NOTIMPL; }
    HRESULT put_TimeOffset(LONG) override { return E_NOTIMPL; }

    // _IRecordingEvents
    HRESULT Updated(LONG, LONG) override { return S_OK; }
    HRESULT TracksAvailable() override { return S_OK; }

    const std::vector<PrintRow>& Rows() const { return rows_; }

  private:
    void Rebuild();
    // The widest time from each row on, measured on dc once for the rows and its resolution.
    std::span<const LONG> WidestTimes(vora::gdi::DeviceContext& dc, const TextMeasurer& measure);

    ComPtr<IRecording> recording_;
    // The rows the charts of the recording share: held, so that the next layout finds them.
    std::shared_ptr<EventRowSource> source_;
    std::vector<PrintRow> rows_;
    std::vector<LONG> widestTimes_;
    LONG widestDpiX_ = 0;
    LONG widestDpiY_ = 0;
    Bstr channel_;
    ComPtr<ITrackXML> track_;
};

}  // namespace vora::visual
