/*
 * Draws the chart's time axis as a COM plottable. Plot takes the track's start time and picks a
 * font size: from the band height on screen, or from the unit scale on a printer. It then builds
 * clock labels and date labels from TimeLabelsOf, moves or drops those that the paper edges would
 * cut, and writes the rest centred in one row. GetExtent gives a left extent from
 * TimeLineExtentLeft and a right extent of 0. Query turns a column into the local date and time
 * text. All three need a track from put_Track and return S_FALSE without one.
 */
#include "visual/chart/TimeLine.h"

#include "platform/com/Variant.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/time/RecordingTime.h"
#include "visual/chart/ChartFont.h"
#include "visual/geometry/PaperEdges.h"
#include "visual/geometry/TimeLabels.h"
#include "visual/render/DisplayLocale.h"

namespace vora::visual {

using namespace vora::gdi;

namespace {

// A label's text and the column of its centre, which matches the TA_CENTER alignment Plot sets.
struct CentredText {
    LONG x;
    std::string text;
};

// A clock time or date the paper's edge would cut moves inside whole, or is left out where
// it would then cover another.
void KeepInsideEdges(const DeviceContext& dc, const RECT& edges, LONG y,
                     std::vector<CentredText>& texts) {
    // Left is x - cx/2 and right is left + cx, so the box keeps the exact text width even for odd
    // widths: cx 31 at x 100 spans 85 to 116.
    std::vector<RECT> boxes;
    for (const CentredText& t : texts) {
        const SIZE e = dc.GetTextExtent(t.text);
        boxes.push_back(RECT{t.x - e.cx / 2, y, t.x - e.cx / 2 + e.cx, y + e.cy});
    }
    // Shifts line up with boxes by index: a value moves that label's centre, and an empty entry
    // leaves the label out.
    const auto shifts = ShiftsInsideEdges(boxes, edges.left, edges.right);
    std::vector<CentredText> kept;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (shifts[i])
            kept.push_back(CentredText{texts[i].x + *shifts[i], std::move(texts[i].text)});
    }
    // Only the kept labels remain, so texts can come back shorter than it went in.
    texts = std::move(kept);
}

}  // namespace

TimeLine::TimeLine() : locale_(DisplayDateTimeLocale()) {}

void TimeLine::SetLocale(std::shared_ptr<const vora::datetime::DateTimeLocale> locale) {
    locale_ = std::move(locale);
}

// A null track is stored too, so it clears the track, and later calls return S_FALSE, although
// this call reports E_INVALIDARG.
HRESULT TimeLine::put_Track(ITrack* newVal) {
    track_ = newVal;
    return newVal ? S_OK : E_INVALIDARG;
}

// The calls short-circuit in order: no track call without a track, and *utc is filled by
// get_StartTime before it is converted to clock milliseconds.
bool TimeLine::Start(int64_t* clockMs, DATE* utc) const {
    return track_ && SUCCEEDED(track_->get_StartTime(utc)) &&
           vora::datetime::DateToMilliseconds(*utc, true, clockMs);
}

HRESULT TimeLine::Plot(const SizeInfo& si, const DrawInfo& di) {
    // Only the foreground pass draws; every other pass returns S_FALSE instead of an error.
    if (di.mode != dmForeground)
        return S_FALSE;
    if (!di.hdc || si.timeScale < 1)
        return E_INVALIDARG;
    int64_t clockStart = 0;
    DATE utc = 0;
    if (!Start(&clockStart, &utc))
        return S_FALSE;
    const LONG height = RectHeight(si.rcBounds);
    int64_t size = 0;
    // Printer: 24000000 / unitScale, so unitScale 20000 gives 1200. Screen: (height - 7) * 10000,
    // so a 19-pixel band gives 120000. A band of 7 pixels or less, or a unit scale of 0, gives no
    // size and nothing is drawn.
    if (di.bPrinter)
        size = si.unitScale > 0 ? 24000000 / si.unitScale : 0;
    else
        size = (int64_t{height} - 7) * 10000;
    if (size <= 0)
        return S_FALSE;
    DeviceContext& dc = *di.hdc;
    // Declared before the font, so it is destroyed after the font.
    DcStateSaver saved(dc);
    SelectedFont font(dc, ChartFont("Verdana", size));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    // One height, measured on "00:00", places dates and times alike: a 40-pixel band with 14-pixel
    // text puts every label's top at top + 13.
    const LONG textHeight = dc.GetTextExtent("00:00").cy;
    const LONG y = si.rcBounds.top + height / 2 - textHeight / 2;
    const TimeLabels labels =
        TimeLabelsOf(si.rcBounds.left, si.rcBounds.right, si.xOffset, si.timeScale, clockStart);
    std::vector<CentredText> texts;
    for (const TimeLabel& l : labels.times)
        texts.push_back(CentredText{l.x, ClockText(l.clockMs)});
    for (const TimeLabel& l : labels.dates) {
        DATE date = 0;
        // A date label's clock offset from the start becomes an absolute DATE. If that fails, or
        // no short date text comes back, only that label is skipped.
        if (!vora::datetime::AbsoluteTime(utc, l.clockMs - clockStart, true, &date))
            continue;
        if (auto text = vora::datetime::ShortDateText(date, *locale_))
            texts.push_back(CentredText{l.x, std::move(*text)});
    }
    KeepInsideEdges(dc, TextEdges(si.rcPaper, si.rcBounds, di.bPrinter != 0), y, texts);
    for (const CentredText& t : texts)
        dc.TextOut(t.x, y, t.text);
    return S_OK;
}

// Pointers are checked before the scale. On S_FALSE, *left and *right are not written.
HRESULT TimeLine::GetExtent(LONG scale, LONG* left, LONG* right) {
    if (!left || !right)
        return E_POINTER;
    if (scale < 1)
        return E_INVALIDARG;
    int64_t clockStart = 0;
    DATE utc = 0;
    if (!Start(&clockStart, &utc))
        return S_FALSE;
    *left = TimeLineExtentLeft(clockStart, scale);
    *right = 0;
    return S_OK;
}

// The column times timeScale, formed in 64 bits, is the offset in ms from the start: x 120 at
// scale 500 is one minute after it. The y and draw info are not used.
HRESULT TimeLine::Query(const SizeInfo& si, const DrawInfo&, LONG x, LONG, Variant* retVal) {
    if (!retVal)
        return E_POINTER;
    int64_t clockStart = 0;
    DATE utc = 0;
    DATE local = 0;
    if (!Start(&clockStart, &utc) ||
        !vora::datetime::AbsoluteTime(utc, int64_t{si.timeScale} * x, true, &local))
        return S_FALSE;
    auto text = vora::datetime::GeneralDateTimeText(local, *locale_);
    if (!text)
        return S_FALSE;
    *retVal = Variant(Bstr(std::move(*text)));
    return S_OK;
}

}  // namespace vora::visual
