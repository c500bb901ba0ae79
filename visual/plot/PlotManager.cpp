/*
 * Holds one chart's bands and plottable entries and maps between time and visual columns through a
 * time-slice table built from the slice track for one ms-per-pixel scale. Two caches avoid
 * recomputing: LayOut reruns only when the height differs from layoutHeight_, which AddBand,
 * ShowBand and Reset set to -1. BringTableTo rebuilds only when the scale differs from
 * tableMsPerPixel_, which put_TimeSliceTrack and Reset zero. Plot splits the painted columns into
 * ranges between cuts and draws cut markers. DrawRange then runs every visible entry through each
 * draw mode with its band rectangle and clip. Query asks entries from the last added to the first
 * and stops at the first S_OK.
 */
#include "visual/plot/PlotManager.h"

#include <algorithm>

#include "platform/com/Variant.h"
#include "platform/time/RecordingTime.h"
#include "visual/geometry/ChartMath.h"

namespace vora::visual {

namespace {

using vora::gdi::DeviceContext;

// The mode text of an element: omitted gives the empty text; false when the value does not
// convert to text.
bool ModeText(const Variant& mode, Bstr* text) {
    // An omitted optional argument arrives as VT_ERROR, so it is treated like empty and null.
    const VARTYPE vt = mode.vt();
    if (vt == VT_EMPTY || vt == VT_NULL || vt == VT_ERROR) {
        *text = Bstr::Empty();
        return true;
    }
    Variant converted;
    // A mode that will not convert makes the callers return E_INVALIDARG.
    if (FAILED(Variant::ChangeType(&converted, mode, 0, VT_BSTR)))
        return false;
    *text = converted.bstrVal().IsNull() ? Bstr::Empty() : converted.bstrVal();
    return true;
}

// The event times of the time-slice track and its start on the clock (ms since 1601, UTC);
// false when the track cannot be read.
bool ReadSliceTrack(ITrackByte* track, std::vector<LONG>* times, int64_t* startMs) {
    DATE start = 0;
    // A start time that cannot be read or converted falls back to 0 rather than failing the read.
    if (FAILED(track->get_StartTime(&start)) ||
        !vora::datetime::DateToMilliseconds(start, false, startMs))
        *startMs = 0;
    ComPtr<IRange> all;
    if (FAILED(track->GetAll(&all)) || !all)
        return false;
    ComPtr<IRangeByte> range;
    if (FAILED(all->QueryInterface(IRangeByte::iid, range.AsVoidOut())) || !range)
        return false;
    range->MoveFirst();
    for (;;) {
        VARIANT_BOOL eof = VARIANT_TRUE;
        // A failing end-of-range check ends the loop as a success, with the times read so far.
        if (FAILED(range->IsAtEOF(&eof)) || eof != VARIANT_FALSE)
            return true;
        LONG t = 0;
        // A failing Time or MoveNext fails the whole read; times may then hold some entries, and
        // the caller empties the table.
        if (FAILED(range->Time(&t)))
            return false;
        times->push_back(t);
        if (FAILED(range->MoveNext()))
            return false;
    }
}

}  // namespace

bool PlotManager::ValidBand(LONG band) const {
    return band >= 0 && band < static_cast<LONG>(bands_.size());
}

PlotManager::Entry* PlotManager::FindEntry(const Bstr& id) {
    for (Entry& e : entries_) {
        // Compares string contents; AddPlottable does not refuse duplicate ids, and only the first
        // entry with an id is found.
        if (e.id.Str() == id.Str())
            return &e;
    }
    return nullptr;
}

HRESULT PlotManager::AddBand(LONG pixelHeight, LONG relHeight) {
    // New bands start visible; invalidating layoutHeight_ makes the next LayOut recompute.
    bands_.push_back(Band{true, pixelHeight, relHeight, 0, 0});
    layoutHeight_ = -1;
    return S_OK;
}

HRESULT PlotManager::AddPlottable(const Bstr& id, LONG startBand, LONG endBand, IUnknown* element,
                                  const Variant& mode) {
    // Both band indices must exist.
    if (id.IsNull() || !ValidBand(startBand) || !ValidBand(endBand) || !element)
        return E_INVALIDARG;
    ComPtr<IPlottable> plottable;
    if (FAILED(element->QueryInterface(IPlottable::iid, plottable.AsVoidOut())) || !plottable)
        return E_INVALIDARG;
    Bstr text;
    if (!ModeText(mode, &text))
        return E_INVALIDARG;
    ComPtr<ILineTrace> line;
    // The ILineTrace pointer is only used to learn whether the element is a curve.
    const bool joinsSamples =
        SUCCEEDED(element->QueryInterface(ILineTrace::iid, line.AsVoidOut())) && line;
    // Entries are drawn in the order they are added, and Query asks the later ones first.
    entries_.push_back(
        Entry{id, startBand, endBand, true, std::move(plottable), std::move(text), joinsSamples});
    return S_OK;
}

LONG PlotManager::LayOut(LONG height) {
    if (height != layoutHeight_) {
        layoutUnits_ = LayOutBands(bands_, height);
        layoutHeight_ = height;
    }
    return layoutUnits_;
}

HRESULT PlotManager::pixelHeight(LONG availPixelHeight, LONG* height) {
    if (!height)
        return E_POINTER;
    *height = LayOut(availPixelHeight);
    return S_OK;
}

HRESULT PlotManager::put_TimeSliceTrack(ITrackByte* track) {
    sliceTrack_ = track;
    // Zero is never a valid scale, so the next BringTableTo rebuilds the table from the new track.
    tableMsPerPixel_ = 0;
    // With no track the identity table is used; Plot draws nothing in that case.
    if (!track)
        table_ = IdentityTimeSlices();
    return S_OK;
}

HRESULT PlotManager::get_TimeSliceTrack(ITrackByte** track) {
    return sliceTrack_.CopyTo(track);
}

void PlotManager::BringTableTo(LONG msPerPixel) {
    if (!sliceTrack_ || msPerPixel == tableMsPerPixel_)
        return;
    std::vector<LONG> times;
    int64_t startMs = 0;
    // With no entries, GetExtent leaves dataLeft at kLongMax.
    LONG dataLeft = kLongMax;
    LONG dataRight = kLongMin;
    // The data's left edge at scale 1 anchors the table.
    GetExtent(1, &dataLeft, &dataRight);
    if (ReadSliceTrack(sliceTrack_.Get(), &times, &startMs))
        table_ = BuildTimeSlices(times, dataLeft, startMs, msPerPixel);
    else
        table_.clear();
    // Recorded even after a failed read, so the same track is not read again at the same scale.
    tableMsPerPixel_ = msPerPixel;
}

HRESULT PlotManager::GetVisualExtent(LONG scale, LONG* left, LONG* right) {
    if (!left || !right)
        return E_POINTER;
    if (scale < 1)
        return E_INVALIDARG;
    *left = 0;
    *right = 0;
    LONG l = 0, r = 0;
    // The entries' extent at this scale, mapped through the table built for the same scale.
    GetExtent(scale, &l, &r);
    BringTableTo(scale);
    *left = MapTimeToVisual(table_, l, CutSide::Earlier);
    *right = MapTimeToVisual(table_, r, CutSide::Later);
    return S_OK;
}

HRESULT PlotManager::TimeToVisual(LONG scale, LONG time, LONG* vis) {
    if (!vis)
        return E_POINTER;
    if (scale < 1)
        return E_INVALIDARG;
    BringTableTo(scale);
    *vis = MapTimeToVisual(table_, time / scale, CutSide::Earlier);
    return S_OK;
}

HRESULT PlotManager::VisualToTime(LONG scale, LONG vis, LONG* time) {
    if (!time)
        return E_POINTER;
    if (scale < 1)
        return E_INVALIDARG;
    BringTableTo(scale);
    *time = Saturate(int64_t{scale} * MapVisualToTime(table_, vis, CutSide::Earlier));
    return S_OK;
}

HRESULT PlotManager::ShowBand(LONG bandId, VARIANT_BOOL bShow) {
    if (!ValidBand(bandId))
        return E_INVALIDARG;
    // Any value but VARIANT_TRUE hides the band.
    bands_[bandId].visible = bShow == VARIANT_TRUE;
    layoutHeight_ = -1;
    return S_OK;
}

HRESULT PlotManager::BandVisible(LONG bandId, VARIANT_BOOL* retVal) {
    if (!retVal)
        return E_POINTER;
    if (!ValidBand(bandId))
        return E_INVALIDARG;
    *retVal = bands_[bandId].visible ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT PlotManager::EditPlottable(const Bstr& id, LONG startBand, LONG endBand,
                                   const Variant& mode) {
    // Bands are checked before the id; an unknown id also gives E_INVALIDARG.
    if (!ValidBand(startBand) || !ValidBand(endBand))
        return E_INVALIDARG;
    Bstr text;
    if (!ModeText(mode, &text))
        return E_INVALIDARG;
    Entry* e = FindEntry(id);
    if (!e)
        return E_INVALIDARG;
    e->startBand = startBand;
    e->endBand = endBand;
    // The element and its visibility stay as they were.
    e->mode = std::move(text);
    return S_OK;
}

HRESULT PlotManager::ShowPlottable(const Bstr& id, VARIANT_BOOL bShow) {
    Entry* e = FindEntry(id);
    if (!e)
        return E_INVALIDARG;
    e->visible = bShow == VARIANT_TRUE;
    return S_OK;
}

HRESULT PlotManager::SetSeparator(LONG startBand, LONG endBand) {
    // Not checked here; DrawMarker draws nothing when the range has no visible band.
    separatorStart_ = startBand;
    separatorEnd_ = endBand;
    return S_OK;
}

HRESULT PlotManager::Reset() {
    entries_.clear();
    bands_.clear();
    // The slice track is kept; zeroing tableMsPerPixel_ makes the next BringTableTo rebuild from
    // it.
    table_ = IdentityTimeSlices();
    tableMsPerPixel_ = 0;
    layoutHeight_ = -1;
    layoutUnits_ = -1;
    separatorStart_ = 0;
    separatorEnd_ = 0;
    return S_OK;
}

HRESULT PlotManager::GetExtent(LONG scale, LONG* left, LONG* right) {
    if (!left || !right)
        return E_POINTER;
    if (scale < 1)
        return E_INVALIDARG;
    LONG l = kLongMax;
    LONG r = kLongMin;
    for (const Entry& e : entries_) {
        LONG el = 0, er = 0;
        // Only an exact S_OK counts, so an entry giving S_FALSE adds nothing; with none counted
        // the result is kLongMax and kLongMin.
        if (e.plottable->GetExtent(scale, &el, &er) == S_OK) {
            l = std::min(l, el);
            r = std::max(r, er);
        }
    }
    *left = l;
    *right = r;
    return S_OK;
}

void PlotManager::DrawMarker(DeviceContext& dc, const RECT& bounds, LONG x) const {
    // Markers span the visible bands of the separator range, so hiding its last band (the
    // View menu can) never leaves them pointing at a band that is not there.
    LONG top = 0, bottom = 0;
    // The marker runs from the top of the first to the bottom of the last visible band in the
    // separator range.
    if (!VisibleBandRange(bands_, separatorStart_, separatorEnd_, &top, &bottom))
        return;
    dc.MoveTo(x, Saturate(int64_t{bounds.top} + top));
    dc.LineTo(x, Saturate(int64_t{bounds.top} + bottom));
}

void PlotManager::DrawRange(const ChartRange& range, const SizeInfo& si, const DrawInfo& di,
                            LONG dataX) {
    DeviceContext& dc = *di.hdc;
    const RECT& bounds = si.rcBounds;
    // A marker one column left of where the data starts, drawn only when that column lies inside
    // the bounds.
    if (dataX > bounds.left)
        DrawMarker(dc, bounds, Saturate(int64_t{dataX} - 1));
    // Starts at the later of the data start and the range start, so nothing is drawn before the
    // first data.
    const vora::gdi::Region clip(
        RECT{std::max(dataX, range.x1), bounds.top, range.x2, bounds.bottom});
    // Curves join the samples beyond a range's edges; kept to the recorded part of the slice
    // (and the column of its last sample), they never draw a line across a pause. Labels and
    // marks drawn in the same pass belong to the slice's whole minutes.
    vora::gdi::Region curveClip = clip;
    curveClip.Intersect(
        RECT{range.dataX1, bounds.top, Saturate(int64_t{range.dataX2} + 1), bounds.bottom});
    dc.SelectClipRegion(&clip);
    // Shifting the brush origin by the offset keeps patterns fixed to the paper as it scrolls.
    dc.SetBrushOrigin(POINT{Saturate(-int64_t{si.xOffset}), 0});
    SizeInfo part = si;
    // Chosen so that x1 plus the offset equals t1: t1 5000 at x1 20 gives 4980.
    part.xOffset = Saturate(int64_t{range.t1} - range.x1);
    // A page ends the paper where the range ends; a screen's paint of some of its columns
    // does not, there the slice's cuts do.
    const RECT slice = SliceEdgesOf(table_, range, si.xOffset);
    part.rcPaper = di.bPrinter ? RECT{range.x1, bounds.top, range.x2, bounds.bottom}
                               : RECT{slice.left, bounds.top, slice.right, bounds.bottom};
    // The paper never begins before the data does.
    part.rcPaper.left = std::max(part.rcPaper.left, dataX);
    DrawInfo pass = di;
    // Modes form the outer loop, so every entry's background is drawn before any entry's
    // foreground.
    for (LONG mode = dmBackground; mode < DRAW_MODE_COUNT; ++mode) {
        pass.mode = static_cast<EDrawMode>(mode);
        for (const Entry& e : entries_) {
            LONG top = 0, bottom = 0;
            if (!e.visible || !VisibleBandRange(bands_, e.startBand, e.endBand, &top, &bottom))
                continue;
            if (mode == dmForeground)
                dc.SelectClipRegion(e.joinsSamples ? &curveClip : &clip);
            // The band's rows are offset by the bounds' top, summed in 64 bits and saturated.
            part.rcBounds = RECT{range.x1, Saturate(int64_t{bounds.top} + top), range.x2,
                                 Saturate(int64_t{bounds.top} + bottom)};
            part.mode = e.mode;
            e.plottable->Plot(part, pass);
        }
    }
    dc.SelectClipRegion(nullptr);
}

HRESULT PlotManager::Plot(const SizeInfo& si, const DrawInfo& di) {
    // Needs a device and a scale of at least 1.
    if (!di.hdc || si.timeScale < 1)
        return E_INVALIDARG;
    // Without a slice track nothing is drawn, and the call still succeeds.
    if (!sliceTrack_)
        return S_OK;
    // Laid out at the painted height, so the band rows match what is drawn.
    LayOut(RectHeight(si.rcBounds));
    BringTableTo(si.timeScale);
    const std::vector<ChartRange> ranges =
        ChartRangesOf(table_, si.rcBounds.left, si.rcBounds.right, si.xOffset);
    if (ranges.empty())
        return S_OK;
    LONG dataLeft = kLongMax, dataRight = kLongMin;
    GetExtent(si.timeScale, &dataLeft, &dataRight);
    // The data's first column on screen, which DrawRange uses for its marker and clip.
    const LONG dataX =
        Saturate(int64_t{MapTimeToVisual(table_, dataLeft, CutSide::Earlier)} - si.xOffset);
    // Restores the device's state when the scope ends.
    vora::gdi::DcStateSaver saved(*di.hdc);
    for (const ChartRange& range : ranges) {
        // A range that follows a cut gets black markers at both edges of the cut.
        if (range.afterCut) {
            vora::gdi::SelectedPen black(*di.hdc,
                                         vora::gdi::StockPen(vora::gdi::StockPenId::Black));
            DrawMarker(*di.hdc, si.rcBounds, range.cutX1);
            DrawMarker(*di.hdc, si.rcBounds, range.cutX2);
        }
        DrawRange(range, si, di, dataX);
    }
    return S_OK;
}

HRESULT PlotManager::Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y,
                           Variant* retVal) {
    if (!retVal)
        return E_POINTER;
    if (si.timeScale < 1)
        return E_INVALIDARG;
    if (entries_.empty())
        return S_FALSE;
    LayOut(RectHeight(si.rcBounds));
    BringTableTo(si.timeScale);
    // The client column plus the offset gives the visual column, mapped to time through the table.
    const LONG time = MapVisualToTime(table_, Saturate(int64_t{x} + si.xOffset), CutSide::Earlier);
    HRESULT result = S_FALSE;
    // Reverse order: the entry drawn last, on top, is asked first.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        LONG top = 0, bottom = 0;
        if (!it->visible || !VisibleBandRange(bands_, it->startBand, it->endBand, &top, &bottom))
            continue;
        // Only entries whose band rows contain y are asked.
        if (y < top || y >= bottom)
            continue;
        SizeInfo part = si;
        part.rcBounds.top = top;
        part.rcBounds.bottom = bottom;
        part.mode = it->mode;
        result = it->plottable->Query(part, di, time, y, retVal);
        if (result == S_OK)
            return S_OK;
    }
    // The last entry's non-OK result, or S_FALSE when no entry covered the point.
    return result;
}

}  // namespace vora::visual
