/*
 * Lays out the ST events of the trace's rows into a cache tied to the time scale, then paints each
 * visible one as a black box with a white caption ending at its time, and answers hovers over
 * those boxes. Plot checks that it can draw, picks the font size and sets up the device context
 * and font before it lays out, because the layout measures the caption in the selected font. Query
 * rebuilds the caption size at the hover font size and lists every nearby item whose box holds the
 * point.
 */
#include "visual/chart/STEventTrace.h"

#include "platform/com/Variant.h"
#include "platform/gdi/DeviceContext.h"
#include "visual/chart/ChartFont.h"
#include "visual/chart/TraceGeometry.h"
#include "visual/geometry/ChartMath.h"
#include "visual/geometry/PaperEdges.h"

namespace vora::visual {

namespace {

using vora::gdi::DeviceContext;

vora::gdi::FontPtr CaptionFont(LONG size) {
    return ChartFont("Arial", size, 700);
}

// The markers' top: one sixteenth of the band range below its top.
LONG MarkerTop(const RECT& band) {
    // Works in 64 bits and saturates back to LONG so a huge band cannot overflow; e.g. top 100 and
    // bottom 260 give 100 + 160 / 16 = 110.
    return Saturate(int64_t{band.top} + (int64_t{band.bottom} - band.top) / 16);
}

}  // namespace

// The reserve covers both texts plus the one blank, so the appends do not reallocate.
std::string CacheItemST::Text() const {
    std::string text;
    text.reserve(timeText.size() + 1 + eventText.size());
    return text.append(timeText).append(" ").append(eventText);
}

void STEventTrace::TrackReplaced() {
    // The base handler runs first, then the row source is pointed at the new track, which may be
    // null, so its rows follow it.
    EventTraceBase::TrackReplaced();
    rows_.SetTrack(track_.Get());
}

HRESULT STEventTrace::LayOut(const SizeInfo& si, const DrawInfo& di) {
    // Skips the layout when the cache already reports being built for this time scale.
    if (BuiltFor(si.timeScale))
        return S_OK;
    // ForPaint may have no rows yet; then S_FALSE is returned and nothing is laid out.
    const EventRowLists* rows = rows_.ForPaint();
    if (!rows)
        return S_FALSE;
    StartLayout(si.timeScale);
    // The caption width is measured in the font selected on the context, which is why Plot selects
    // the caption font before calling LayOut; each item takes that width as its span in the cache.
    const LONG width = di.hdc->GetTextExtent(kStCaption).cx;
    // Only the print list is read, and only its first ChartRows rows; rows of other types are
    // skipped.
    const EventRowList& list = rows->print;
    for (size_t i = 0; i < list.ChartRows(); ++i) {
        const EventRow row = list[i];
        if (row.type != etST)
            continue;
        CacheItemST item;
        item.timeText = row.timeText;
        item.eventText = row.eventText;
        cache_.Insert(row.t, width, std::move(item));
    }
    // The list's own status is returned instead of S_OK, so a list that is still being filled
    // reports that to Plot.
    return list.ChartStatus();
}

HRESULT STEventTrace::Plot(const SizeInfo& si, const DrawInfo& di) {
    // Anything other than S_OK from CanPlot, S_FALSE included, is passed straight back.
    if (HRESULT hr = CanPlot(si, di); hr != S_OK)
        return hr;
    const LONG fontSize = StFontSize(si.unitScale);
    if (fontSize <= 0)
        return S_FALSE;
    Painted(fontSize);
    TraceColumns& columns = cache_.Columns();
    columns.stackMode = 0;
    columns.anchor = 2;
    DeviceContext& dc = *di.hdc;
    // The saver restores the context when Plot returns, undoing the alignment, modes and colour
    // set below.
    vora::gdi::DcStateSaver state(dc);
    // Right-top alignment makes TextOut at x end the caption at the event's column, matching the
    // box's right edge at x + 1.
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    vora::gdi::SelectedFont font(dc, CaptionFont(fontSize));
    // Without its rows yet the trace draws nothing; the paint that asked is told when they come.
    if (HRESULT hr = LayOut(si, di); hr != S_OK)
        return FAILED(hr) ? hr : S_OK;
    const auto items = VisibleItems(si);
    if (items.empty())
        return S_OK;
    const SIZE caption = dc.GetTextExtent(kStCaption);
    const LONG top = MarkerTop(si.rcBounds);
    // The box is as tall as the caption, e.g. top 110 and caption height 16 give bottom 126.
    const LONG bottom = Saturate(int64_t{top} + caption.cy);
    vora::gdi::SelectedPen pen(dc, vora::gdi::CreatePen({.color = RGB(255, 255, 255)}));
    vora::gdi::SelectedBrush brush(dc, vora::gdi::StockBrush(vora::gdi::StockBrushId::Black));
    for (const CacheItemST& item : items) {
        LONG x = ColumnOf(item.x, si.xOffset);
        // The printed box is built like the one drawn below, and the shift OverhangShift gives for
        // it within the bounds is added to x, so box and text move together.
        if (di.bPrinter) {
            // On paper only the page of its mark shows a caption, whole.
            if (x < si.rcBounds.left || x >= si.rcBounds.right)
                continue;
            const RECT box{Saturate(int64_t{x} - caption.cx - 1), top, Saturate(int64_t{x} + 1),
                           bottom};
            x = Saturate(int64_t{x} + OverhangShift(box, si.rcBounds.left, si.rcBounds.right));
        }
        // The box runs from one pixel left of the caption's width to one pixel past x, framing the
        // right-aligned text.
        dc.Rectangle(Saturate(int64_t{x} - caption.cx - 1), top, Saturate(int64_t{x} + 1), bottom);
        dc.TextOut(x, top, kStCaption);
    }
    return S_OK;
}

HRESULT STEventTrace::Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y,
                            Variant* retVal) {
    if (!retVal)
        return E_POINTER;
    // The hover size derives from the same ST font size; a non-positive size, no track or no
    // context answers S_FALSE.
    const LONG fontSize = HoverFontSize(StFontSize(si.unitScale));
    if (!track_ || !di.hdc || fontSize <= 0)
        return S_FALSE;
    vora::gdi::SelectedFont font(*di.hdc, CaptionFont(fontSize));
    const SIZE caption = di.hdc->GetTextExtent(kStCaption);
    const int64_t top = MarkerTop(si.rcBounds);
    // Both ends are strict: with top 110 and caption height 16 only y from 111 to 125 hits.
    if (!(y > top && y < top + caption.cy))
        return S_FALSE;
    HoverLines answer;
    // Each nearby item counts when x lies strictly inside the caption's span left of its time,
    // e.g. item.x 500 and width 60 take x 441 to 499.
    for (const CacheItemST& item : ItemsNear(x)) {
        if (int64_t{item.x} - caption.cx < x && x < item.x)
            answer.Add(item.Text());
    }
    // Every matching item is added, so overlapping markers are answered together.
    return answer.Answer(retVal);
}

}  // namespace vora::visual
