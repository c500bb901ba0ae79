/*
 * Draws up to three averaged ECG complexes from the recording's ECG average track, each clipped to
 * its slot, labelled with its time and edged. put_Recording picks the track. put_TimeOffset asks
 * for a repaint only when the last object before the offset changes. Draw walks the track
 * backwards from the offset.
 */
#include "visual/views/ECGAverageView.h"

#include <QWidget>

#include "interfaces/Adapter.h"
#include "interfaces/RecordingContract.h"
#include "platform/com/Variant.h"
#include "platform/gdi/Region.h"
#include "visual/chart/ChartFont.h"
#include "visual/chart/TraceGeometry.h"
#include "visual/geometry/ChartMath.h"
#include "visual/render/DisplayLocale.h"

namespace vora::visual {

namespace {

using vora::gdi::DeviceContext;

// At most this many complexes are drawn; slot 0 gets the newest.
constexpr int kSlots = 3;
// A tqrs of this value marks a complex without a ratio, which is never drawn.
constexpr int8_t kNoRatio = -128;
constexpr LONG kLabelFontSize = 90000;  // 9 points

// A failed IsAtBOF counts as the start, so the backward walk ends instead of looping.
bool AtBof(IRange* range) {
    VARIANT_BOOL bof = VARIANT_TRUE;
    return FAILED(range->IsAtBOF(&bof)) || bof != VARIANT_FALSE;
}

// The complex under the cursor when it has a ratio and lies at or before the offset.
ComPtr<ISimpleDraw> ShownComplex(IRangeUnknown* range, LONG offset, LONG* t) {
    ComPtr<IUnknown> object;
    // Missing data, an unreadable time or an object after the offset give null.
    if (FAILED(range->Data(&object)) || !object || FAILED(range->Time(t)) || *t > offset)
        return nullptr;
    const ComPtr<IEcgComplex> complex = object.As<IEcgComplex>();
    int8_t tqrs = kNoRatio;
    // Objects that are not an IEcgComplex, or whose ratio cannot be read or equals kNoRatio, are
    // skipped.
    if (!complex || FAILED(complex->get_tqrs(&tqrs)) || tqrs == kNoRatio)
        return nullptr;
    return object.As<ISimpleDraw>();
}

}  // namespace

ECGAverageView::ECGAverageView() : locale_(DisplayDateTimeLocale()) {}

ECGAverageView::~ECGAverageView() = default;

HRESULT ECGAverageView::get_Recording(IRecording** pVal) {
    if (!pVal)
        return E_POINTER;
    return recording_.CopyTo(pVal);
}

HRESULT ECGAverageView::put_Recording(IRecording* newVal) {
    recording_ = newVal;
    // A track the new recording does not give must not leave the old recording's complexes.
    track_ = nullptr;
    ComPtr<ITrack> track;
    // The track is the ECG average channel at index 0; a failed or null result leaves a blank
    // page.
    if (newVal &&
        SUCCEEDED(newVal->GetTrack(Variant(vora::recording::channel::kEcgAverage), Variant::I4(0),
                                   &track)) &&
        track)
        track_ = track.As<ITrackUnknown>();
    // -1 forgets the last complex, so the next offset that finds one redraws.
    lastTime_ = -1;
    Invalidate();
    return S_OK;
}

HRESULT ECGAverageView::get_TimeOffset(LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = timeOffset_;
    return S_OK;
}

HRESULT ECGAverageView::put_TimeOffset(LONG newVal) {
    timeOffset_ = newVal;
    if (!track_)
        return S_OK;
    // Drawn again only when the offset moved across a complex.
    ComPtr<IRange> range;
    LONG t = -1;
    // t is the time of the range's last object, or stays -1 when there is none. With objects at
    // 100 and 200, offsets 150 and 180 both give 100 and redraw once; 210 gives 200 and redraws
    // again.
    if (SUCCEEDED(track_->GetRange(0, newVal, &range)) && range && SUCCEEDED(range->MoveLast()))
        range->Time(&t);
    if (t != lastTime_) {
        lastTime_ = t;
        Invalidate();
    }
    return S_OK;
}

HRESULT ECGAverageView::CreateWidget(QWidget* parent, QWidget** widget) {
    if (!widget)
        return E_POINTER;
    *widget = nullptr;
    // One page at a time; page_ is a QPointer, so it also clears itself when the widget is
    // deleted.
    if (page_)
        return E_UNEXPECTED;
    // The page keeps a reference on this object, so the view outlives its widget.
    page_ = CreateECGAveragePage(*this, static_cast<IECGAverageView*>(this), parent);
    *widget = page_;
    return S_OK;
}

void ECGAverageView::SetLocale(std::shared_ptr<const vora::datetime::DateTimeLocale> locale) {
    if (locale)
        locale_ = std::move(locale);
}

void ECGAverageView::PageGone(const QWidget* page) {
    // A report from an older page leaves the current one in place.
    if (page_ == page)
        page_ = nullptr;
}

void ECGAverageView::Invalidate() {
    ++invalidations_;
    if (page_)
        page_->update();
}

HRESULT ECGAverageView::Draw(DeviceContext& dc, const RECT& rc) {
    // The slots without a complex show the page's paper, never an older drawing.
    dc.FillRect(rc, vora::gdi::StockBrush(vora::gdi::StockBrushId::White));
    // No track: the page stays white and the call succeeds.
    if (!track_)
        return S_OK;
    ComPtr<IRange> all;
    if (FAILED(track_->GetRange(0, timeOffset_, &all)) || !all)
        return E_FAIL;
    const ComPtr<IRangeUnknown> range = all.As<IRangeUnknown>();
    if (!range)
        return E_FAIL;
    // A failed MoveLast is taken as an empty range.
    if (FAILED(range->MoveLast()))
        return S_OK;  // no complexes
    int slot = 0;
    // Only a shown complex uses a slot, so skipped objects leave no gap; the walk stops at three
    // drawn or at the start.
    for (; slot < kSlots && !AtBof(range.Get()); range->MovePrevious()) {
        LONG t = 0;
        if (const ComPtr<ISimpleDraw> complex = ShownComplex(range.Get(), timeOffset_, &t)) {
            DrawComplex(dc, EcgSlot(rc, slot), complex.Get(), t);
            ++slot;
        }
    }
    return S_OK;
}

void ECGAverageView::DrawComplex(DeviceContext& dc, const RECT& slot, ISimpleDraw* complex,
                                 LONG t) {
    vora::gdi::DcStateSaver state(dc);
    {
        // Clipping to the slot keeps the complex and its label out of the neighbouring slots.
        const vora::gdi::Region clip(slot);
        dc.SelectClipRegion(&clip);
        vora::gdi::SelectedFont font(dc, ChartFont("Verdana", kLabelFontSize));
        complex->Draw(&dc, slot, Bstr(""));
        DATE local = 0;
        // No label when the time cannot be converted or has no text; the complex stays drawn.
        if (SUCCEEDED(track_->ToAbsoluteTime(t, VARIANT_TRUE, &local))) {
            if (const auto label = vora::datetime::LongTimeText(local, *locale_)) {
                dc.SetTextAlign(TA_RIGHT | TA_TOP);
                // Right-aligned 4 pixels in from the slot's top-right corner; the sums are taken
                // in 64 bits and saturated so an extreme rectangle cannot overflow int.
                dc.TextOut(Saturate(int64_t{slot.right} - 4), Saturate(int64_t{slot.top} + 4),
                           *label);
            }
        }
        // The clip is cleared before the Region is destroyed at the end of the block.
        dc.SelectClipRegion(nullptr);
    }
    // Drawn after the block, with the clip cleared and the label font gone.
    dc.DrawEdge(slot, EDGE_SUNKEN, BF_RECT);
}

}  // namespace vora::visual
