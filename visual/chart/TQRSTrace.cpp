/*
 * Draws a track's ECG complexes in one of two ways chosen by the sizes' mode: the average mode
 * lays the complexes' drawers out once per time scale in a cache and draws those that start a
 * column, while other modes walk the complexes of the visible range on each paint and draw an X at
 * the ratio's height or a biphasic digit. ForEachComplex is the shared walk for layout, painting
 * and hover, handing each complex with a ratio to a callback whose failure stops it. Query walks a
 * few columns around the point and answers the first complex whose mark it hits.
 */
#include "visual/chart/TQRSTrace.h"

#include <cstdio>

#include "interfaces/ChartContract.h"
#include "platform/com/Variant.h"
#include "platform/gdi/DeviceContext.h"
#include "visual/chart/ChartFont.h"
#include "visual/chart/TraceGeometry.h"
#include "visual/geometry/ChartMath.h"
#include "visual/geometry/PaperEdges.h"

namespace vora::visual {

namespace {

using vora::gdi::DeviceContext;

// The ratio a complex reports when it has none; the walk skips such complexes.
constexpr int8_t kNoRatio = -128;
// Ratios outside this closed range stay in the walk but get no mark and no hover hit.
constexpr LONG kLowestMark = -30;
constexpr LONG kHighestMark = 90;

ComPtr<IRangeUnknown> AsObjectRange(HRESULT hr, const ComPtr<IRange>& range) {
    // A failed call and a null range both give null, so callers test only one thing.
    return SUCCEEDED(hr) && range ? range.As<IRangeUnknown>() : nullptr;
}

ComPtr<IRangeUnknown> RangeOf(ITrack* track, int64_t t1, int64_t t2) {
    ComPtr<IRange> range;
    // Times are built in 64 bits and saturated into the LONG range that GetRange takes.
    const HRESULT hr = track->GetRange(Saturate(t1), Saturate(t2), &range);
    return AsObjectRange(hr, range);
}

// Visits the complexes of the range that have a ratio, with their object and time; events
// without an object, or whose object is no complex, are skipped. The first failure of
// reading a ratio or of the visit ends the walk.
template <class Visit>
HRESULT ForEachComplex(IRangeUnknown* range, Visit visit) {
    // The loop ends only at the end test: a failing IsAtEOF, or any answer but VARIANT_FALSE,
    // returns S_OK.
    for (range->MoveFirst();; range->MoveNext()) {
        VARIANT_BOOL eof = VARIANT_TRUE;
        if (FAILED(range->IsAtEOF(&eof)) || eof != VARIANT_FALSE)
            return S_OK;
        ComPtr<IUnknown> object;
        LONG t = 0;
        // Items whose data or time cannot be read, or whose data is null, are passed over without
        // stopping the walk.
        if (FAILED(range->Data(&object)) || !object || FAILED(range->Time(&t)))
            continue;
        const ComPtr<IEcgComplex> complex = object.As<IEcgComplex>();
        int8_t tqrs = kNoRatio;
        if (!complex)
            continue;
        // A ratio that cannot be read ends the walk with its error, unlike the skipped items
        // above.
        if (HRESULT hr = complex->get_tqrs(&tqrs); FAILED(hr))
            return hr;
        if (tqrs == kNoRatio)
            continue;
        // A failing visit returns its HRESULT; Query relies on this, returning E_ABORT to stop at
        // its first hit.
        if (HRESULT hr = visit(object.Get(), complex.Get(), tqrs, t); FAILED(hr))
            return hr;
    }
}

bool MarkShown(int8_t tqrs) {
    return tqrs >= kLowestMark && tqrs <= kHighestMark;
}

void DrawMark(DeviceContext& dc, LONG x, LONG y, LONG s) {
    // Two diagonals cross at (x, y); e.g. s 3 at (100, 50) strokes from (97, 47) to (104, 54) and
    // from (103, 47) to (96, 54).
    const int64_t x64 = x, y64 = y;
    dc.MoveTo(Saturate(x64 - s), Saturate(y64 - s));
    dc.LineTo(Saturate(x64 + s + 1), Saturate(y64 + s + 1));
    dc.MoveTo(Saturate(x64 + s), Saturate(y64 - s));
    dc.LineTo(Saturate(x64 - s - 1), Saturate(y64 + s + 1));
}

}  // namespace

HRESULT TQRSTrace::Plot(const SizeInfo& si, const DrawInfo& di) {
    if (HRESULT hr = CanPlot(si, di); hr != S_OK)
        return hr;
    const std::string& mode = si.mode.Str();
    // Only the exact average mode text draws the complexes; the biphasic text picks digits, and
    // any other text the ratio marks.
    if (mode == vora::chart::mode::kEcgAverage)
        return PlotComplexes(si, di);
    return PlotValues(si, di, mode == vora::chart::mode::kBiphasic);
}

HRESULT TQRSTrace::LayOutComplexes(const SizeInfo& si) {
    // The layout reads the whole track, not only the visible part, after StartLayout readies the
    // cache for this scale.
    StartLayout(si.timeScale);
    ComPtr<IRange> all;
    const HRESULT got = track_->GetAll(&all);
    const ComPtr<IRangeUnknown> range = AsObjectRange(got, all);
    // A null range answers the failure of GetAll, or E_FAIL when GetAll succeeded but gave nothing
    // usable.
    if (!range)
        return FAILED(got) ? got : E_FAIL;
    // Every complex gets the same cache width, derived from the band's height.
    const LONG width = ComplexWidth(Saturate(int64_t{si.rcBounds.bottom} - si.rcBounds.top));
    return ForEachComplex(range.Get(), [&](IUnknown* object, IEcgComplex*, int8_t, LONG t) {
        CacheItemSimpleDraw item;
        // Complexes whose object offers no ISimpleDraw are skipped without error.
        if (SUCCEEDED(object->QueryInterface(ISimpleDraw::iid, item.drawer.AsVoidOut())))
            cache_.Insert(t, width, std::move(item));
        return S_OK;
    });
}

HRESULT TQRSTrace::PlotComplexes(const SizeInfo& si, const DrawInfo& di) {
    TraceColumns& columns = cache_.Columns();
    columns.stackMode = 0;
    columns.anchor = 0;
    // Layout runs only when the cache is not built for this scale, and its failure ends the paint.
    if (!BuiltFor(si.timeScale)) {
        if (HRESULT hr = LayOutComplexes(si); FAILED(hr))
            return hr;
    }
    // Made once and handed to every drawer as the draw style.
    static const Bstr rotated("rotated");
    for (const CacheItemSimpleDraw& item : VisibleItems(si)) {
        // A complex that would overlap the one drawn before it is left out.
        if (item.columnStart)
            item.drawer->Draw(di.hdc, ComplexRect(si.rcBounds, ColumnOf(item.x, si.xOffset)),
                              rotated);
    }
    return S_OK;
}

HRESULT TQRSTrace::PlotValues(const SizeInfo& si, const DrawInfo& di, bool biphasic) {
    // Marks and digits are sized from the unit scale; without one there is no size.
    if (si.unitScale < 1)
        return S_FALSE;
    const int64_t scale = si.timeScale;
    // The visible columns are widened by 40 on each side before becoming times, so marks centred
    // just outside still draw their visible part; e.g. left 0, offset 1000 and scale 4 start at (0
    // + 1000 - 40) * 4 = 3840.
    const ComPtr<IRangeUnknown> range =
        RangeOf(track_.Get(), (int64_t{si.rcBounds.left} + si.xOffset - 40) * scale,
                (int64_t{si.rcBounds.right} + si.xOffset + 40) * scale);
    // A missing range is an error here, while Query treats it as nothing found.
    if (!range)
        return E_FAIL;
    DeviceContext& dc = *di.hdc;
    vora::gdi::DcStateSaver state(dc);
    vora::gdi::SelectedFont font(dc, ChartFont("Arial", TqrsFontSize(si.unitScale)));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    // Centre alignment puts each digit on its complex's column.
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    // The X's half size depends on whether the context is a printer.
    const LONG half = TqrsMarkHalfSize(si.unitScale, di.bPrinter != 0);
    return ForEachComplex(range.Get(), [&](IUnknown*, IEcgComplex* complex, int8_t tqrs, LONG t) {
        // Times become columns by dividing by the time scale, the reverse of the range built
        // above.
        const LONG x = ColumnOf(t / si.timeScale, si.xOffset);
        if (biphasic) {
            int8_t bp = 0;
            // A biphasic grade that cannot be read ends the whole walk.
            if (HRESULT hr = complex->get_bp(&bp); FAILED(hr))
                return hr;
            // Only grades 1 to 3 are drawn; in this mode a complex with another grade shows
            // nothing, whatever its ratio.
            if (bp >= 1 && bp <= 3) {
                char digit[8];
                std::snprintf(digit, sizeof digit, "%d", bp);
                const SIZE e = dc.GetTextExtent(digit);
                LONG at = x;
                if (di.bPrinter) {
                    // On paper only the page of its complex shows a grade, whole.
                    if (x < si.rcBounds.left || x >= si.rcBounds.right)
                        return S_OK;
                    // A box one unit high and as wide as the digit is enough, since only the left
                    // and right bounds are passed to OverhangShift.
                    const LONG left = Saturate(int64_t{x} - e.cx / 2);
                    at = Saturate(int64_t{x} +
                                  OverhangShift(RECT{left, 0, Saturate(int64_t{left} + e.cx), 1},
                                                si.rcBounds.left, si.rcBounds.right));
                }
                dc.TextOut(at, BpTextTop(si.rcBounds, e.cy), digit);
            }
        } else if (MarkShown(tqrs)) {
            DrawMark(dc, x, TqrsMarkY(si.rcBounds, tqrs), half);
        }
        return S_OK;
    });
}

HRESULT TQRSTrace::Query(const SizeInfo& si, const DrawInfo&, LONG x, LONG y, Variant* retVal) {
    if (!retVal)
        return E_POINTER;
    if (!track_ || si.timeScale < 1)
        return S_FALSE;
    // The point's column becomes a time, and four columns either side are read; e.g. x 250 with
    // scale 4 reads times 984 to 1016.
    const int64_t t = int64_t{x} * si.timeScale;
    const ComPtr<IRangeUnknown> range =
        RangeOf(track_.Get(), t - 4 * int64_t{si.timeScale}, t + 4 * int64_t{si.timeScale});
    if (!range)
        return S_FALSE;
    // The walk stops at the first complex whose mark lies under the point.
    constexpr HRESULT kFound = E_ABORT;
    ComPtr<IUnknown> found;
    // The walk's result is not used; only found decides the answer, so a read failure before any
    // hit answers S_FALSE.
    ForEachComplex(range.Get(), [&](IUnknown* object, IEcgComplex*, int8_t tqrs, LONG) {
        const int64_t markY = TqrsMarkY(si.rcBounds, tqrs);
        // A hit lies strictly within 4 of the mark's height, e.g. a mark at 120 takes y 117 to
        // 123; hidden marks never hit.
        if (!MarkShown(tqrs) || !(markY - 4 < y && y < markY + 4))
            return S_OK;
        found = object;
        return kFound;
    });
    if (!found)
        return S_FALSE;
    *retVal = Variant(found.Get());
    return S_OK;
}

}  // namespace vora::visual
