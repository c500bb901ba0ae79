/*
 * A scroll-area widget that shows an HTML page, passing each piece of work to three members. The
 * layout places pieces and paints them, the cache holds laid-out documents, and the input handles
 * mouse, keys, tooltips, focus and selection. The constructor links vertical scrolling to the
 * layout and each wake of the thread's event loop to a new cache turn, then starts the layout with
 * a font. New content clears the selection before the layout takes it.
 */
#include "visual/pages/DHTMLPage.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QScrollBar>

#include <utility>

namespace vora::visual {
namespace {

// A scroll step of the text browser the page once was.
constexpr int kScrollStep = 20;

}  // namespace

DHTMLPage::DHTMLPage(DHTMLPageHost& view, IUnknown* control, QWidget* parent)
    : QAbstractScrollArea(parent),
      view_(view),
      control_(control),
      cache_(pieces_),
      layout_(*this, pieces_, cache_),
      input_(*this, view, pieces_, layout_) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(kScrollStep);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    // Only the vertical bar is connected: the layout learns the new position from this signal, not
    // from scrollContentsBy.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { layout_.Scrolled(value); });
    // The window's layout budget is the turn's: it starts again whenever the loop wakes.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread()))
        connect(loop, &QAbstractEventDispatcher::awake, this, [this] { cache_.StartTurn(); });
    // The pages are set in the system's message-box font.
    layout_.Start(QApplication::font("QMessageBox"));
}

DHTMLPage::~DHTMLPage() {
    // Runs before the members are destroyed, so the view hears of it while the page is still
    // whole.
    view_.PageGone(this);
}

void DHTMLPage::ShowWhole(const std::string& html) {
    // Cleared first, so no selection from the old content carries over to the new one.
    input_.ClearSelection();
    layout_.ShowWhole(html);
}

void DHTMLPage::ShowPieces(SlicedPage page, PreparedPiece first) {
    input_.ClearSelection();
    layout_.ShowPieces(std::move(page), first);
}

QTextDocument* DHTMLPage::PieceDocumentAt(size_t i) {
    // Past the last piece this gives nullptr; otherwise the layout supplies the piece's document.
    if (i >= pieces_.Count())
        return nullptr;
    return layout_.MeasuredDocument(i);
}

QString DHTMLPage::ToPlainText() {
    QString text;
    // Pieces are joined by one newline, with none after the last; each text goes through
    // PieceDocumentAt.
    for (size_t i = 0; i < pieces_.Count(); ++i) {
        if (i > 0)
            text += '\n';
        text += PieceDocumentAt(i)->toPlainText();
    }
    return text;
}

void DHTMLPage::scrollContentsBy(int, int) {
    // The offsets are unused: the whole viewport repaints at the position the layout already
    // holds.
    viewport()->update();
}

void DHTMLPage::paintEvent(QPaintEvent* event) {
    layout_.Paint(event->rect(), input_.Selection());
}

void DHTMLPage::resizeEvent(QResizeEvent* event) {
    // The base call comes first, so the viewport has its new size when the layout is told.
    QAbstractScrollArea::resizeEvent(event);
    layout_.Resized();
}

bool DHTMLPage::viewportEvent(QEvent* event) {
    // Only tooltip events go to the input, and they are always consumed; all other events take the
    // base path.
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    input_.ShowToolTip(*static_cast<QHelpEvent*>(event));
    return true;
}

void DHTMLPage::mousePressEvent(QMouseEvent* event) {
    input_.MousePress(*event);
}

void DHTMLPage::mouseMoveEvent(QMouseEvent* event) {
    input_.MouseMove(*event);
}

void DHTMLPage::mouseDoubleClickEvent(QMouseEvent* event) {
    input_.MouseDoubleClick(*event);
}

void DHTMLPage::mouseReleaseEvent(QMouseEvent* event) {
    input_.MouseRelease(*event);
}

void DHTMLPage::keyPressEvent(QKeyEvent* event) {
    // Keys the input leaves unhandled fall back to the scroll area's own keys.
    if (!input_.KeyPress(*event))
        QAbstractScrollArea::keyPressEvent(event);
}

void DHTMLPage::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is left wholly to the input.
    input_.ContextMenu(*event);
}

// Tab and Shift+Tab go from link to link, as in a browser, and on to the next widget after
// the last.
bool DHTMLPage::focusNextPrevChild(bool next) {
    if (input_.FocusLink(next))
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

}  // namespace vora::visual
