#include "visual/pages/DHTMLPage.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

#include "visual/pages/PageText.h"
#include "visual/render/PlainTooltip.h"

namespace vora::visual {
namespace {

// Enough documents for every piece a screen shows at once (a piece of 50 one-line rows is
// some 830 pixels high), and for a few pieces just scrolled past.
constexpr size_t kCachedPieces = 12;

// A scroll step of the text browser the page once was.
constexpr int kScrollStep = 20;

QString MenuText(const char* text) {
    return QCoreApplication::translate("QWidgetTextControl", text);
}

}  // namespace

DHTMLPage::DHTMLPage(DHTMLPageHost& view, IUnknown* control, QWidget* parent)
    : QAbstractScrollArea(parent),
      view_(view),
      control_(control),
      measurer_(this, pieces_, format_, [this] {
          Relayout();
          UpdateBuildingProperty();
      }) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(kScrollStep);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { OnScrolled(value); });
    // The window's layout budget is the turn's: it starts again whenever the loop wakes.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread()))
        connect(loop, &QAbstractEventDispatcher::awake, this, [this] { turnBytes_ = 0; });
    // The pages are set in the system's message-box font.
    format_.font = QApplication::font("QMessageBox");
    format_.width = viewport()->width();
}

DHTMLPage::~DHTMLPage() {
    view_.PageGone(this);
}

// The page before goes whole: its pieces, their documents and their measuring.
void DHTMLPage::Reset(bool sliced) {
    sliced_ = sliced;
    widestTime_.clear();
    columnTime_.clear();
    timeColumn_ = TimeColumn();
    pieces_.Clear();
    cache_.clear();
    measurer_.Stop();
    selection_.Clear();
}

void DHTMLPage::ShowWhole(const std::string& html) {
    const int at = verticalScrollBar()->value();
    Reset(false);
    std::vector<std::string> whole;
    whole.push_back(html);
    pieces_.Add(std::move(whole));
    // The page is laid out as it comes, at the width it has with a scroll bar; a page that
    // then needs none is laid out again at the whole width, which costs little for a page
    // that short.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    format_ = FormatNow();
    Document(0);
    Relayout();
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetFormat(FormatNow());
    settingScroll_ = true;
    verticalScrollBar()->setValue(at);
    settingScroll_ = false;
    OnScrolled(verticalScrollBar()->value());
    UpdateBuildingProperty();
    viewport()->update();
}

PieceFormat DHTMLPage::SlicedFormat() const {
    PieceFormat format = format_;
    format.width = viewport()->width();
    if (!verticalScrollBar()->isVisible())
        format.width -= verticalScrollBar()->sizeHint().width();
    format.timeColumn = 0;
    return format;
}

void DHTMLPage::ShowPieces(SlicedPage page, PreparedPiece first) {
    Reset(true);
    // A page in pieces is laid out with the scroll bar until it is measured to fit
    // without it (FitShortPage).
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AddPieces(std::move(page));
    if (first.ready && first.width == format_.width && first.timeColumn == format_.timeColumn &&
        pieces_.Count() > 0 && !pieces_.Measured(0)) {
        pieces_.SetGeometry(0, first.geometry);
        Relayout();
    }
}

void DHTMLPage::AddPieces(SlicedPage page) {
    if (!sliced_ || page.slices.empty())
        return;
    // Pieces that go in under the screen change nothing on it.
    const bool endShown = pieces_.Count() == 0 ||
                          pieces_.Height() < verticalScrollBar()->value() + viewport()->height();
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
        viewport()->update();
}

void DHTMLPage::SetBuilding(bool building) {
    building_ = building;
    UpdateBuildingProperty();
}

// A short log's page, all in and measured, that fits the screen without the scroll bar
// shows none: it is laid out again at the whole width, where it is no taller, so the bar
// does not come back.
void DHTMLPage::FitShortPage() {
    if (sliced_ && verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn &&
        pieces_.Height() <= viewport()->height())
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void DHTMLPage::UpdateBuildingProperty() {
    const bool building = building_ || Measuring() || screenPending_;
    if (!building)
        FitShortPage();
    if (property(kPageBuildingProperty).toBool() != building)
        setProperty(kPageBuildingProperty, building);
}

PieceFormat DHTMLPage::FormatNow() const {
    PieceFormat format = format_;
    format.width = viewport()->width();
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

void DHTMLPage::SetFormat(const PieceFormat& format) {
    columnTime_ = widestTime_;
    if (format == format_)
        return;
    format_ = format;
    cache_.clear();
    pieces_.Invalidate();
    measurer_.Stop();
    Relayout();
    measurer_.Schedule();
    UpdateBuildingProperty();
    viewport()->update();
}

std::list<DHTMLPage::Cached>::iterator DHTMLPage::Cache(size_t i) {
    return std::find_if(cache_.begin(), cache_.end(),
                        [i](const Cached& cached) { return cached.index == i; });
}

PieceDocument* DHTMLPage::Document(size_t i) {
    if (const auto it = Cache(i); it != cache_.end()) {
        cache_.splice(cache_.begin(), cache_, it);
        return cache_.front().document.get();
    }
    const std::string& html = *pieces_.HtmlOf(i);
    PieceDocumentPtr document(new PieceDocument(html, format_));
    turnBytes_ += html.size();
    laidOutCharacters_ += size_t(document->characterCount());
    const PieceGeometry geometry = document->Geometry();
    if (!pieces_.Measured(i))
        pieces_.SetGeometry(i, geometry);
    cache_.push_front(Cached{i, std::move(document)});
    if (cache_.size() > kCachedPieces)
        cache_.pop_back();
    return cache_.front().document.get();
}

QTextDocument* DHTMLPage::PieceDocumentAt(size_t i) {
    if (i >= pieces_.Count())
        return nullptr;
    const bool measured = pieces_.Measured(i);
    QTextDocument* document = Document(i);
    if (!measured) {
        Relayout();
        UpdateBuildingProperty();
    }
    return document;
}

QPointF DHTMLPage::PieceOrigin(size_t i) const {
    return QPointF(-horizontalScrollBar()->value(), pieces_.Top(i) - verticalScrollBar()->value());
}

QString DHTMLPage::ToPlainText() {
    QString text;
    for (size_t i = 0; i < pieces_.Count(); ++i) {
        if (i > 0)
            text += '\n';
        text += PieceDocumentAt(i)->toPlainText();
    }
    return text;
}

// Lays out the pieces the viewport shows: a piece laid out for the first time at this
// format may stand otherwise than estimated, which moves the pieces under it (the scroll
// position follows the piece it is in, so nothing above moves on screen).
void DHTMLPage::LayOutVisible() {
    for (int round = 0; round < 8 && pieces_.Count() > 0; ++round) {
        const double top = verticalScrollBar()->value();
        const double bottom = top + viewport()->height();
        bool moved = false;
        for (size_t i = pieces_.FirstShown(top); i < pieces_.Count() && pieces_.Top(i) < bottom;
             ++i) {
            if (Cache(i) != cache_.end())
                continue;
            // What the turn cannot take waits for the next: the window paints meanwhile.
            if (turnBytes_ > 0 && turnBytes_ + pieces_.HtmlOf(i)->size() > kLayoutBytesPerTurn) {
                QTimer::singleShot(0, viewport(), [this] { viewport()->update(); });
                SetScreenPending(true);
                return;
            }
            moved = moved || !pieces_.Measured(i);
            Document(i);
        }
        if (!moved)
            break;
        Relayout();
        UpdateBuildingProperty();
    }
    SetScreenPending(false);
}

void DHTMLPage::SetScreenPending(bool pending) {
    if (screenPending_ == pending)
        return;
    screenPending_ = pending;
    UpdateBuildingProperty();
}

void DHTMLPage::Relayout() {
    settingScroll_ = true;
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    const int height = viewport()->height();
    const int width = viewport()->width();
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

void DHTMLPage::OnScrolled(int value) {
    if (settingScroll_ || pieces_.Count() == 0)
        return;
    anchorPiece_ = pieces_.PieceFrom(value);
    anchorOffset_ = value - pieces_.Top(anchorPiece_);
}

void DHTMLPage::scrollContentsBy(int, int) {
    viewport()->update();
}

void DHTMLPage::paintEvent(QPaintEvent* event) {
    LayOutVisible();
    QPainter painter(viewport());
    const QRectF region = event->rect();
    const double x = horizontalScrollBar()->value();
    const double y = verticalScrollBar()->value();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.cursorPosition = -1;
    const double top = y + region.top();
    const double bottom = y + region.bottom() + 1;
    for (size_t i = pieces_.FirstShown(top); i < pieces_.Count() && pieces_.Top(i) < bottom; ++i) {
        const auto held = Cache(i);
        if (held == cache_.end())
            continue;  // laid out in a turn to come
        PieceDocument* document = held->document.get();
        const QPointF origin(-x, pieces_.Top(i) - y);
        context.clip = region.translated(-origin);
        context.selections.clear();
        if (selection_.Holds(i)) {
            QAbstractTextDocumentLayout::Selection selection;
            selection.cursor = selection_.In(i, document, sliced_);
            const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
            selection.format.setBackground(palette().brush(group, QPalette::Highlight));
            selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));
            context.selections.append(selection);
        }
        painter.save();
        painter.translate(origin);
        painter.setClipRect(context.clip, Qt::IntersectClip);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

void DHTMLPage::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    SetFormat(FormatNow());
    Relayout();
}

size_t DHTMLPage::PieceUnder(QPoint point, QPointF* inPiece) {
    const double y = point.y() + verticalScrollBar()->value();
    const size_t i = pieces_.PieceAt(y);
    Document(i);
    *inPiece = QPointF(point.x() + horizontalScrollBar()->value(), y - pieces_.Top(i));
    return i;
}

QString DHTMLPage::AnchorAt(QPoint point) {
    if (pieces_.Count() == 0)
        return QString();
    QPointF at;
    const size_t i = PieceUnder(point, &at);
    return Document(i)->documentLayout()->anchorAt(at);
}

bool DHTMLPage::PlaceAt(QPoint point, PagePlace* place) {
    if (pieces_.Count() == 0)
        return false;
    QPointF at;
    const size_t i = PieceUnder(point, &at);
    QTextDocument* document = Document(i);
    const int position = document->documentLayout()->hitTest(at, Qt::FuzzyHit);
    if (position < 0)
        return false;
    QTextCursor cursor(document);
    cursor.setPosition(position);
    QTextTable* table = cursor.currentTable();
    *place = PagePlace{i, position, table ? table->cellAt(cursor).column() : -1};
    return true;
}

bool DHTMLPage::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    ShowToolTip(*static_cast<QHelpEvent*>(event));
    return true;
}

// Shows a title as the text it is: titles carry the recording's own texts.
void DHTMLPage::ShowToolTip(const QHelpEvent& help) {
    PagePlace place;
    QString title;
    if (PlaceAt(help.pos(), &place)) {
        QTextCursor cursor(Document(place.piece));
        cursor.setPosition(place.position);
        title = cursor.charFormat().toolTip();
    }
    if (title.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), PlainTooltip(title), viewport());
}

void DHTMLPage::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    pressedAnchor_ = AnchorAt(point);
    pressedAt_ = point;
    if (selection_.Active())
        viewport()->update();
    selection_.Clear();
    // A press on a link selects too once the mouse moves on: a click follows it.
    PagePlace place;
    selecting_ = PlaceAt(point, &place);
    if (selecting_)
        selection_.Start(place);
}

// A double click selects the word under it.
void DHTMLPage::mouseDoubleClickEvent(QMouseEvent* event) {
    PagePlace place;
    if (event->button() != Qt::LeftButton || !PlaceAt(event->position().toPoint(), &place))
        return;
    QTextCursor word(Document(place.piece));
    word.setPosition(place.position);
    word.select(QTextCursor::WordUnderCursor);
    if (!word.hasSelection())
        return;
    pressedAnchor_.clear();
    selecting_ = false;
    selection_.Set(PagePlace{place.piece, word.selectionStart(), place.column},
                   PagePlace{place.piece, word.selectionEnd(), place.column});
    viewport()->update();
}

void DHTMLPage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        if (!pressedAnchor_.isEmpty() &&
            (point - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        pressedAnchor_.clear();
        PagePlace place;
        if (PlaceAt(point, &place) && selection_.MoveTo(place))
            viewport()->update();
        return;
    }
    viewport()->setCursor(AnchorAt(point).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void DHTMLPage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    selecting_ = false;
    const QString anchor = std::exchange(pressedAnchor_, QString());
    if (!anchor.isEmpty() && !selection_.Active() &&
        AnchorAt(event->position().toPoint()) == anchor)
        view_.OnLink(QUrl::fromEncoded(anchor.toUtf8()));
}

void DHTMLPage::keyPressEvent(QKeyEvent* event) {
    QScrollBar* vertical = verticalScrollBar();
    if (event == QKeySequence::Copy) {
        CopySelection();
    } else if (event == QKeySequence::SelectAll) {
        SelectAll();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               !selection_.FocusedLink().isEmpty()) {
        view_.OnLink(QUrl::fromEncoded(selection_.FocusedLink().toUtf8()));
    } else if (event == QKeySequence::MoveToStartOfDocument || event->key() == Qt::Key_Home) {
        vertical->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event == QKeySequence::MoveToEndOfDocument || event->key() == Qt::Key_End) {
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// Tab and Shift+Tab go from link to link, as in a browser, and on to the next widget after
// the last.
bool DHTMLPage::focusNextPrevChild(bool next) {
    if (FocusLink(next))
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool DHTMLPage::FocusLink(bool next) {
    if (pieces_.Count() == 0)
        return false;
    // From the link in focus, else from the screen's top (forwards) or bottom (backwards).
    PagePlace from;
    if (!selection_.FocusedLink().isEmpty()) {
        from = next ? selection_.To() : selection_.From();
    } else if (!PlaceAt(QPoint(viewport()->width() / 2, next ? 0 : viewport()->height() - 1),
                        &from)) {
        return false;
    }
    for (size_t i = from.piece; i < pieces_.Count(); next ? ++i : --i) {
        const std::vector<PageLink> links = LinksOf(Document(i));
        const PageLink* found = nullptr;
        for (const PageLink& link : links) {
            const bool ahead =
                i != from.piece || (next ? link.begin >= from.position : link.end <= from.position);
            if (ahead && (!found || !next))
                found = &link;
            if (found && next)
                break;
        }
        if (found) {
            selection_.Set(PagePlace{i, found->begin, -1}, PagePlace{i, found->end, -1},
                           found->href);
            ShowPlace(selection_.From());
            viewport()->update();
            return true;
        }
        if (!next && i == 0)
            break;
    }
    return false;
}

// Scrolls as little as shows the line of place.
void DHTMLPage::ShowPlace(const PagePlace& place) {
    QTextDocument* document = Document(place.piece);
    const QTextBlock block = document->findBlock(place.position);
    const QRectF rect = document->documentLayout()->blockBoundingRect(block);
    const double top = pieces_.Top(place.piece) + rect.top();
    QScrollBar* vertical = verticalScrollBar();
    if (top < vertical->value())
        vertical->setValue(int(top));
    else if (top + rect.height() > vertical->value() + viewport()->height())
        vertical->setValue(int(std::ceil(top + rect.height())) - viewport()->height());
}

void DHTMLPage::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const QString anchor =
        event->reason() == QContextMenuEvent::Mouse ? AnchorAt(event->pos()) : QString();
    if (!anchor.isEmpty()) {
        menu.addAction(MenuText("Copy &Link Location"),
                       [anchor] { QGuiApplication::clipboard()->setText(anchor); });
    }
    QAction* copy = menu.addAction(MenuText("&Copy"), [this] { CopySelection(); });
    copy->setEnabled(selection_.Active());
    menu.addSeparator();
    menu.addAction(MenuText("Select All"), [this] { SelectAll(); });
    menu.exec(event->globalPos());
}

void DHTMLPage::SelectAll() {
    if (pieces_.Count() == 0)
        return;
    QTextCursor end(Document(pieces_.Count() - 1));
    end.movePosition(QTextCursor::End);
    selection_.Set(PagePlace{0, 0, -1}, PagePlace{pieces_.Count() - 1, end.position(), -1});
    viewport()->update();
}

QString DHTMLPage::SelectedText() {
    if (!selection_.Active())
        return QString();
    QString text;
    for (size_t i = selection_.From().piece; i <= selection_.To().piece && i < pieces_.Count();
         ++i) {
        // A piece off screen is read from its text, not laid out.
        std::unique_ptr<PieceDocument> own;
        QTextDocument* document = nullptr;
        if (const auto it = Cache(i); it != cache_.end()) {
            document = it->document.get();
        } else {
            own = std::make_unique<PieceDocument>(*pieces_.HtmlOf(i), format_);
            document = own.get();
        }
        selection_.AppendText(i, document, sliced_, &text);
    }
    EndText(&text);
    return text;
}

void DHTMLPage::CopySelection() {
    if (!selection_.Active())
        return;
    std::vector<PagePieces::Html> pieces;
    for (size_t i = selection_.From().piece; i <= selection_.To().piece && i < pieces_.Count(); ++i)
        pieces.push_back(pieces_.HtmlOf(i));
    delete copy_.data();
    copy_ = new PageCopy(this, selection_, std::move(pieces), format_, sliced_,
                         [this](const QString& text) {
                             QGuiApplication::clipboard()->setText(text);
                             copy_->deleteLater();
                             copy_ = nullptr;
                         });
}

}  // namespace vora::visual
