/*
 * Holds one channel's printed event-log rows and lays them out a page at a time on a device.
 * Setting the channel rebuilds the rows from the recording's XML track through a row source. Draw
 * measures with fonts sized for the device and lays out from the caller's start using cached
 * widest-time measures. It paints only when not measuring, then returns S_OK when the log is done,
 * or advances the start and returns S_FALSE.
 */
#include "visual/print/EventLogPrint.h"

#include <cstdint>

#include "platform/com/Variant.h"
#include "visual/print/EventLogPainter.h"
#include "visual/print/EventLogRows.h"

namespace vora::visual {

EventLogPrint::EventLogPrint() = default;

HRESULT EventLogPrint::get_Channel(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = channel_;
    return S_OK;
}

HRESULT EventLogPrint::put_Channel(const Bstr& newVal) {
    channel_ = newVal;
    // The rows are rebuilt at once, so a recording must already be set; without one the previous
    // rows stay.
    Rebuild();
    return S_OK;
}

HRESULT EventLogPrint::Draw(vora::gdi::DeviceContext* dc, RECT rect, LONG measureOnly,
                            EventLogPosition* pStart) {
    if (!dc || !pStart)
        return E_POINTER;
    const EventLogFonts fonts = MakeEventLogFonts(dc->DpiY());
    const TextMeasurer measure = DeviceTextMeasurer(*dc, fonts);
    const EventLogPage page = LayOutEventLogPage(rows_, WidestTimes(*dc, measure),
                                                 {pStart->row, pStart->offset}, rect, measure);
    if (!measureOnly)
        PaintEventLogPage(*dc, rows_, page, fonts);
    // Rows and offsets beyond a LONG cannot come from a recording; such a log ends here.
    if (page.complete || page.next.row > INT32_MAX || page.next.offset > INT32_MAX)
        return S_OK;
    *pStart = {static_cast<LONG>(page.next.row), static_cast<LONG>(page.next.offset)};
    // S_FALSE tells the caller another page follows from the updated *pStart.
    return S_FALSE;
}

std::span<const LONG> EventLogPrint::WidestTimes(vora::gdi::DeviceContext& dc,
                                                 const TextMeasurer& measure) {
    // The cache counts as valid only with one entry more than the rows and at the same resolution.
    // Rebuild clears it, so a new track with the same row count is still measured again.
    if (widestTimes_.size() != rows_.size() + 1 || widestDpiX_ != dc.DpiX() ||
        widestDpiY_ != dc.DpiY()) {
        widestTimes_ = WidestTimesFrom(rows_, measure);
        widestDpiX_ = dc.DpiX();
        widestDpiY_ = dc.DpiY();
    }
    return widestTimes_;
}

HRESULT EventLogPrint::get_Recording(IRecording** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = ComPtr<IRecording>(recording_).Detach();
    return S_OK;
}

HRESULT EventLogPrint::put_Recording(IRecording* newVal) {
    recording_ = newVal;
    return S_OK;
}

void EventLogPrint::Rebuild() {
    if (!recording_)
        return;
    ComPtr<ITrack> track;
    // A missing or failed track leaves the old rows, cache and source untouched.
    if (FAILED(recording_->GetTrack(Variant(channel_), Variant::I4(0), &track)) || !track)
        return;
    track_ = track.As<ITrackXML>();
    // From here on the rows are those of this track: none when it has no document.
    rows_.clear();
    widestTimes_.clear();
    source_ = EventRowSource::For(track_.Get());
    if (source_)
        rows_ = PrintRowsOf(source_->Wait().print);
}

}  // namespace vora::visual
