/*
 * Turns the grid's properties into one pass of paper drawing: Plot builds a view from the sizes
 * and the track's start time, converts the colours, and hands the pass to a GridPainter made fresh
 * on each call. The grid reports no extent and no hover, answering S_FALSE to both.
 */
#include "visual/chart/SimpleGrid.h"

#include "platform/gdi/OleColor.h"
#include "platform/time/RecordingTime.h"
#include "visual/chart/GridPainter.h"
#include "visual/geometry/LabelFormat.h"
#include "visual/geometry/PaperEdges.h"

namespace vora::visual {

namespace {

COLORREF ColorOf(OLE_COLOR c) {
    COLORREF out = 0;
    // A colour that cannot be translated falls back to black instead of failing the paint.
    return SUCCEEDED(vora::gdi::TranslateOleColor(c, &out)) ? out : RGB(0, 0, 0);
}

}  // namespace

HRESULT SimpleGrid::AddStripe(OLE_COLOR color, LONG minVal, LONG maxVal) {
    // Stripes are only appended; duplicates and reversed ranges are stored as given.
    settings_.stripes.push_back(GridStripe{color, minVal, maxVal});
    return S_OK;
}

HRESULT SimpleGrid::put_Track(ITrack* v) {
    // A null track is stored too, clearing the held one, though the call answers E_INVALIDARG.
    track_ = v;
    return v ? S_OK : E_INVALIDARG;
}

HRESULT SimpleGrid::put_LabelFormatString(const Bstr& v) {
    labelFormat_ = v;
    // The checked copy is what the painter is given, so the format is checked once per change, not
    // on each paint.
    checkedFormat_ = CheckedLabelFormat(v.Str());
    return S_OK;
}

HRESULT SimpleGrid::Plot(const SizeInfo& si, const DrawInfo& di) {
    if (di.mode == dmForeground)
        return S_FALSE;
    if (!di.hdc)
        return E_INVALIDARG;
    DATE start = 0;
    GridView view{si.rcBounds, si.xOffset, si.timeScale, 0,
                  TextEdges(si.rcPaper, si.rcBounds, di.bPrinter != 0)};
    // No track, an unreadable start time, a start that does not convert to milliseconds, or
    // GridDraws refusing the settings and view, each end the pass with S_OK and nothing drawn.
    if (!track_ || FAILED(track_->get_StartTime(&start)) ||
        !vora::datetime::DateToMilliseconds(start, true, &view.clockStartMs) ||
        !GridDraws(settings_, view))
        return S_OK;
    const GridLook look{ColorOf(color_), caption_.Str(), checkedFormat_, labelScale_};
    std::vector<COLORREF> stripeColors;
    for (const GridStripe& s : settings_.stripes)
        stripeColors.push_back(ColorOf(s.color));
    // The painter holds references to settings, look, view and colours, so it must not outlive
    // this call.
    const GridPainter painter(settings_, look, view, stripeColors);
    const bool printer = di.bPrinter != 0;
    switch (di.mode) {
        case dmBackground:
            painter.Background(*di.hdc, printer);
            break;
        case dmLabels:
            painter.Labels(*di.hdc, si.unitScale, printer);
            break;
        case dmClip:
            painter.ClipLabels(*di.hdc, si.unitScale, printer);
            break;
        case dmLines:
            painter.Lines(*di.hdc, printer);
            break;
        // A pass other than the four named draws nothing.
        default:
            break;
    }
    return S_OK;
}

HRESULT SimpleGrid::GetExtent(LONG, LONG* left, LONG* right) {
    if (!left || !right)
        return E_POINTER;
    return S_FALSE;
}

HRESULT SimpleGrid::Query(const SizeInfo&, const DrawInfo&, LONG, LONG, Variant* retVal) {
    if (!retVal)
        return E_POINTER;
    return S_FALSE;
}

}  // namespace vora::visual
