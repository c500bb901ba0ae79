#include "visual/chart/EventTrace.h"

#include <algorithm>
#include <vector>

#include "interfaces/ChartContract.h"
#include "platform/com/Variant.h"
#include "visual/chart/ChartFont.h"
#include "visual/chart/EventIcons.h"
#include "visual/chart/TraceGeometry.h"
#include "visual/geometry/ChartMath.h"
#include "visual/geometry/PaperEdges.h"

namespace vora::visual {

namespace {

using vora::gdi::DeviceContext;

constexpr LONG kIconSize = 16;
constexpr LONG kColumnTop = 4;

// An icon counts only beside a text higher than 8 pixels (or without text).
SIZE MeasureItem(const DeviceContext& dc, const CacheItemText& item) {
    SIZE size{0, kIconSize};
    if (item.showText)
        size =
            item.timeFirst ? dc.GetTextExtent(item.FullText()) : dc.GetTextExtent(item.eventText);
    if (item.icon && size.cy > 8) {
        size.cx += kIconSize;
        size.cy = std::max(size.cy, kIconSize);
    }
    return size;
}

// Draws the item with its top-left corner at (x, top).
void DrawItem(DeviceContext& dc, const CacheItemText& item, LONG x, LONG top) {
    const SIZE size = MeasureItem(dc, item);
    if (item.icon && size.cy > 8) {
        dc.DrawImage(x, top, *item.icon);
        x = Saturate(int64_t{x} + kIconSize);
    }
    if (item.showText) {
        if (item.timeFirst)
            dc.TextOut(x, top, item.FullText());
        else
            dc.TextOut(x, top, item.eventText);
    }
}

// Walks the items as they are stacked: each with its row below the band's top.
template <class Visit>
void WalkColumns(const DeviceContext& dc, std::span<const CacheItemText> items, Visit visit) {
    LONG y = kColumnTop;
    for (const CacheItemText& item : items) {
        const SIZE size = MeasureItem(dc, item);
        y = item.columnStart ? kColumnTop : Saturate(int64_t{y} + size.cy);
        visit(item, y, size);
    }
}

// On paper an item is drawn on the page (or the part of it between pauses) where its mark
// lies, and only there, and whole: moved left where it would pass the right edge, and
// further down where it would then cover a text drawn before it.
class PaperItems {
  public:
    PaperItems(DeviceContext& dc, const SizeInfo& si) : dc_(dc), si_(si) {}

    void Draw(const CacheItemText& item, LONG y, SIZE size) {
        const LONG x = ColumnOf(item.x, si_.xOffset);
        if (x < si_.rcBounds.left || x >= si_.rcBounds.right)
            return;
        const LONG top = Saturate(int64_t{si_.rcBounds.top} + y);
        RECT box{x, top, Saturate(int64_t{x} + size.cx), Saturate(int64_t{top} + size.cy)};
        const LONG dx = OverhangShift(box, si_.rcBounds.left, si_.rcBounds.right);
        box.left = Saturate(int64_t{box.left} + dx);
        box.right = Saturate(int64_t{box.right} + dx);
        // Each step moves below one text already placed, so this ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (const RECT& p : placed_) {
                if (box.left < p.right && p.left < box.right && box.top < p.bottom &&
                    p.top < box.bottom) {
                    box.bottom = Saturate(int64_t{box.bottom} + p.bottom - box.top);
                    box.top = p.bottom;
                    moved = true;
                }
            }
        }
        placed_.push_back(box);
        DrawItem(dc_, item, box.left, box.top);
    }

  private:
    DeviceContext& dc_;
    const SizeInfo& si_;
    std::vector<RECT> placed_;
};

}  // namespace

std::string CacheItemText::FullText() const {
    std::string text;
    text.reserve(timeText.size() + 1 + eventText.size());
    return text.append(timeText).append(" ").append(eventText);
}

HRESULT EventTrace::FinalConstruct() {
    for (LONG type = 0; type <= etUnknown; ++type) {
        // The unknown events share the breech icon's picture.
        icons_[type] = type == etUnknown ? icons_[etBreech] : LoadEventIcon(EventIconOf(type));
    }
    return EventRowSource::StylesheetLoads();
}

void EventTrace::TrackReplaced() {
    EventTraceBase::TrackReplaced();
    builtShowText_.reset();
    rows_.SetTrack(track_.Get());
}

HRESULT EventTrace::LayOut(const SizeInfo& si, const DrawInfo& di) {
    const bool showText = si.mode.Str() != vora::chart::mode::kNoText;
    if (builtShowText_ == showText && BuiltFor(si.timeScale))
        return S_OK;
    const EventRowLists* rows = rows_.ForPaint();
    if (!rows)
        return S_FALSE;
    builtShowText_ = showText;
    StartLayout(si.timeScale);
    const bool printer = di.bPrinter != 0;
    const EventRowList& list = rows->trace;
    cache_.Reserve(list.ChartRows());
    for (size_t i = 0; i < list.ChartRows(); ++i) {
        const EventRow row = list[i];
        // On screen the ST trace marks the ST events when only icons are wanted.
        if (row.type == etST && !printer && !showText)
            continue;
        CacheItemText item;
        item.timeText = row.timeText;
        item.eventText = row.eventText;
        item.timeFirst = printer;
        if (!printer && row.type >= 0 && row.type <= etUnknown)
            item.icon = icons_[row.type];
        item.showText = showText;
        const LONG width = MeasureItem(*di.hdc, item).cx;
        cache_.Insert(row.t, width, std::move(item));
    }
    return list.ChartStatus();
}

HRESULT EventTrace::Plot(const SizeInfo& si, const DrawInfo& di) {
    if (HRESULT hr = CanPlot(si, di); hr != S_OK)
        return hr;
    const LONG fontSize = EventFontSize(si.unitScale, di.bPrinter != 0);
    if (fontSize <= 0)
        return S_FALSE;
    Painted(fontSize);
    TraceColumns& columns = cache_.Columns();
    columns.stackMode = 1;
    columns.anchor = 0;
    DeviceContext& dc = *di.hdc;
    vora::gdi::DcStateSaver state(dc);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    vora::gdi::SelectedFont font(dc, ChartFont("Verdana", fontSize));
    // Without its rows yet the trace draws nothing; the paint that asked is told when they come.
    if (HRESULT hr = LayOut(si, di); hr != S_OK)
        return FAILED(hr) ? hr : S_OK;
    const auto items = VisibleItems(si);
    if (di.bPrinter) {
        PaperItems paper(dc, si);
        WalkColumns(dc, items, [&](const CacheItemText& item, LONG y, SIZE size) {
            paper.Draw(item, y, size);
        });
        return S_OK;
    }
    WalkColumns(dc, items, [&](const CacheItemText& item, LONG y, SIZE) {
        DrawItem(dc, item, ColumnOf(item.x, si.xOffset), Saturate(int64_t{si.rcBounds.top} + y));
    });
    return S_OK;
}

HRESULT EventTrace::Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) {
    if (!retVal)
        return E_POINTER;
    const LONG fontSize = HoverFontSize(EventFontSize(si.unitScale, di.bPrinter != 0));
    if (!track_ || !di.hdc || fontSize <= 0)
        return S_FALSE;
    vora::gdi::SelectedFont font(*di.hdc, ChartFont("Verdana", fontSize));
    const int64_t row = int64_t{y} - si.rcBounds.top;
    HoverLines answer;
    const auto items = ItemsNear(x);
    WalkColumns(*di.hdc, items, [&](const CacheItemText& item, LONG top, SIZE size) {
        const bool hit = x > item.x && x < int64_t{item.x} + size.cx && row > top &&
                         row < int64_t{top} + size.cy;
        if (hit)
            answer.Add(item.FullText());
    });
    return answer.Answer(retVal);
}

}  // namespace vora::visual
