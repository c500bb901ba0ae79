#include "visual/pages/PageLayout.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "visual/pages/DHTMLPageHost.h"

namespace vora::visual {

PageLayout::PageLayout(QAbstractScrollArea& page, PagePieces& pieces, PieceCache& cache)
    : page_(page), pieces_(pieces), cache_(cache), measurer_(&page, pieces_, format_, [this] {
          Relayout();
          UpdateBuildingProperty();
      }) {}

void PageLayout::Start(const QFont& font) {
    format_.font = font;
    format_.width = page_.viewport()->width();
}

// The page before goes whole: its pieces, their documents and their measuring.
void PageLayout::Reset(bool sliced) {
    sliced_ = sliced;
    widestTime_.clear();
    columnTime_.clear();
    timeColumn_ = TimeColumn();
    pieces_.Clear();
    cache_.Clear();
    measurer_.Stop();
}

void PageLayout::ShowWhole(const std::string& html) {
    QScrollBar* vertical = page_.verticalScrollBar();
    const int at = vertical->value();
    Reset(false);
    std::vector<std::string> whole;
    whole.push_back(html);
    pieces_.Add(std::move(whole));
    // The page is laid out as it comes, at the width it has with a scroll bar; a page that
    // then needs none is laid out again at the whole width, which costs little for a page
    // that short.
    page_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    format_ = FormatNow();
    cache_.Document(0, format_);
    Relayout();
    page_.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetFormat(FormatNow());
    settingScroll_ = true;
    vertical->setValue(at);
    settingScroll_ = false;
    Scrolled(vertical->value());
    UpdateBuildingProperty();
    page_.viewport()->update();
}

PieceFormat PageLayout::SlicedFormat() const {
    PieceFormat format = format_;
    format.width = page_.viewport()->width();
    if (!page_.verticalScrollBar()->isVisible())
        format.width -= page_.verticalScrollBar()->sizeHint().width();
    format.timeColumn = 0;
    return format;
}

void PageLayout::ShowPieces(SlicedPage page, PreparedPiece first) {
    Reset(true);
    // A page in pieces is laid out with the scroll bar until it is measured to fit
    // without it (FitShortPage).
    page_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AddPieces(std::move(page));
    if (first.ready && first.width == format_.width && first.timeColumn == format_.timeColumn &&
        pieces_.Count() > 0 && !pieces_.Measured(0)) {
        pieces_.SetGeometry(0, first.geometry);
        Relayout();
    }
}

void PageLayout::AddPieces(SlicedPage page) {
    if (!sliced_ || page.slices.empty())
        return;
    // Pieces that go in under the screen change nothing on it.
    const bool endShown =
        pieces_.Count() == 0 ||
        pieces_.Height() < page_.verticalScrollBar()->value() + page_.viewport()->height();
    pieces_.Add(std::move(page.slices));
    if (!timeColumn_.Valid())
        timeColumn_ = TimeColumn(*pieces_.HtmlOf(0), format_);
    widestTime_ = WidestText(timeColumn_.Font(), page.longestTimes, widestTime_);
    // A wider time text than those before lays every piece out anew.
    SetFormat(FormatNow());
    Relayout();
    measurer_.Schedule();
    UpdateBuildingProperty();
    if (endShown)
        page_.viewport()->update();
}

void PageLayout::SetBuilding(bool building) {
    building_ = building;
    UpdateBuildingProperty();
}

// A short log's page, all in and measured, that fits the screen without the scroll bar
// shows none: it is laid out again at the whole width, where it is no taller, so the bar
// does not come back.
void PageLayout::FitShortPage() {
    if (sliced_ && page_.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn &&
        pieces_.Height() <= page_.viewport()->height())
        page_.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PageLayout::UpdateBuildingProperty() {
    const bool building = building_ || Measuring() || screenPending_;
    if (!building)
        FitShortPage();
    if (page_.property(kPageBuildingProperty).toBool() != building)
        page_.setProperty(kPageBuildingProperty, building);
}

PieceFormat PageLayout::FormatNow() const {
    PieceFormat format = format_;
    format.width = page_.viewport()->width();
    format.timeColumn = 0;
    if (sliced_ && !widestTime_.isEmpty()) {
        // The probe costs a layout: only when what it depends on changed.
        if (format.width == format_.width && widestTime_ == columnTime_)
            format.timeColumn = format_.timeColumn;
        else
            format.timeColumn = timeColumn_.Width(widestTime_, format);
    }
    return format;
}

void PageLayout::SetFormat(const PieceFormat& format) {
    columnTime_ = widestTime_;
    if (format == format_)
        return;
    format_ = format;
    cache_.Clear();
    pieces_.Invalidate();
    measurer_.Stop();
    Relayout();
    measurer_.Schedule();
    UpdateBuildingProperty();
    page_.viewport()->update();
}

PieceDocument* PageLayout::MeasuredDocument(size_t i) {
    const bool measured = pieces_.Measured(i);
    PieceDocument* document = cache_.Document(i, format_);
    if (!measured) {
        Relayout();
        UpdateBuildingProperty();
    }
    return document;
}

QPointF PageLayout::PieceOrigin(size_t i) const {
    return QPointF(-page_.horizontalScrollBar()->value(),
                   pieces_.Top(i) - page_.verticalScrollBar()->value());
}

// Lays out the pieces the viewport shows: a piece laid out for the first time at this
// format may stand otherwise than estimated, which moves the pieces under it (the scroll
// position follows the piece it is in, so nothing above moves on screen).
void PageLayout::LayOutVisible() {
    for (int round = 0; round < 8 && pieces_.Count() > 0; ++round) {
        const double top = page_.verticalScrollBar()->value();
        const double bottom = top + page_.viewport()->height();
        bool moved = false;
        for (size_t i = pieces_.FirstShown(top); i < pieces_.Count() && pieces_.Top(i) < bottom;
             ++i) {
            if (cache_.Held(i))
                continue;
            // What the turn cannot take waits for the next: the window paints meanwhile.
            if (!cache_.TurnTakes(i)) {
                QWidget* viewport = page_.viewport();
                QTimer::singleShot(0, viewport, [viewport] { viewport->update(); });
                SetScreenPending(true);
                return;
            }
            moved = moved || !pieces_.Measured(i);
            cache_.Document(i, format_);
        }
        if (!moved)
            break;
        Relayout();
        UpdateBuildingProperty();
    }
    SetScreenPending(false);
}

void PageLayout::SetScreenPending(bool pending) {
    if (screenPending_ == pending)
        return;
    screenPending_ = pending;
    UpdateBuildingProperty();
}

void PageLayout::Relayout() {
    settingScroll_ = true;
    QScrollBar* vertical = page_.verticalScrollBar();
    QScrollBar* horizontal = page_.horizontalScrollBar();
    const int height = page_.viewport()->height();
    const int width = page_.viewport()->width();
    vertical->setRange(0, std::max(0, int(std::ceil(pieces_.Height())) - height));
    vertical->setPageStep(height);
    horizontal->setRange(0, std::max(0, int(std::ceil(pieces_.Width())) - width));
    horizontal->setPageStep(width);
    if (anchorPiece_ < pieces_.Count())
        vertical->setValue(int(std::lround(pieces_.Top(anchorPiece_) + anchorOffset_)));
    else
        vertical->setValue(vertical->maximum());
    settingScroll_ = false;
}

void PageLayout::Scrolled(int value) {
    if (settingScroll_ || pieces_.Count() == 0)
        return;
    anchorPiece_ = pieces_.PieceFrom(value);
    anchorOffset_ = value - pieces_.Top(anchorPiece_);
}

void PageLayout::Paint(const QRect& rect, const PageSelection& selection) {
    LayOutVisible();
    QPainter painter(page_.viewport());
    const QRectF region = rect;
    const double x = page_.horizontalScrollBar()->value();
    const double y = page_.verticalScrollBar()->value();
    const QPalette& palette = page_.palette();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    context.cursorPosition = -1;
    const double top = y + region.top();
    const double bottom = y + region.bottom() + 1;
    for (size_t i = pieces_.FirstShown(top); i < pieces_.Count() && pieces_.Top(i) < bottom; ++i) {
        PieceDocument* document = cache_.Held(i);
        if (!document)
            continue;  // laid out in a turn to come
        const QPointF origin(-x, pieces_.Top(i) - y);
        context.clip = region.translated(-origin);
        context.selections.clear();
        if (selection.Holds(i)) {
            QAbstractTextDocumentLayout::Selection shown;
            shown.cursor = selection.In(i, document, sliced_);
            const QPalette::ColorGroup group =
                page_.hasFocus() ? QPalette::Active : QPalette::Inactive;
            shown.format.setBackground(palette.brush(group, QPalette::Highlight));
            shown.format.setForeground(palette.brush(group, QPalette::HighlightedText));
            context.selections.append(shown);
        }
        painter.save();
        painter.translate(origin);
        painter.setClipRect(context.clip, Qt::IntersectClip);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

void PageLayout::Resized() {
    SetFormat(FormatNow());
    Relayout();
}

size_t PageLayout::PieceUnder(QPoint point, QPointF* inPiece) {
    const double y = point.y() + page_.verticalScrollBar()->value();
    const size_t i = pieces_.PieceAt(y);
    cache_.Document(i, format_);
    *inPiece = QPointF(point.x() + page_.horizontalScrollBar()->value(), y - pieces_.Top(i));
    return i;
}

void PageLayout::ShowPlace(const PagePlace& place) {
    QTextDocument* document = cache_.Document(place.piece, format_);
    const QTextBlock block = document->findBlock(place.position);
    const QRectF rect = document->documentLayout()->blockBoundingRect(block);
    const double top = pieces_.Top(place.piece) + rect.top();
    QScrollBar* vertical = page_.verticalScrollBar();
    if (top < vertical->value())
        vertical->setValue(int(top));
    else if (top + rect.height() > vertical->value() + page_.viewport()->height())
        vertical->setValue(int(std::ceil(top + rect.height())) - page_.viewport()->height());
}

}  // namespace vora::visual
