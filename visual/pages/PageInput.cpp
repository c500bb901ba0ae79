/*
 * Turns the mouse, keys, context menu and help events of a paged scroll area into a selection,
 * followed links, tooltips and copies. A viewport point becomes a piece and a position in that
 * piece's document through PageLayout::PieceUnder, which lays the piece out first, so each lookup
 * first checks that the page has pieces. A press starts a selection. A press on a link instead
 * waits until the mouse leaves the drag distance, and if it never does, the release follows the
 * link. Copying gives the selected pieces' texts to a PageCopy, which reads them over later turns
 * and puts the text on the clipboard.
 */
#include "visual/pages/PageInput.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextTable>
#include <QToolTip>

#include <memory>
#include <utility>
#include <vector>

#include "visual/pages/PageLayout.h"
#include "visual/pages/PageText.h"
#include "visual/render/PlainTooltip.h"

namespace vora::visual {
namespace {

// The texts are looked up in the translation context that Qt's own text widgets use for these menu
// items.
QString MenuText(const char* text) {
    return QCoreApplication::translate("QWidgetTextControl", text);
}

}  // namespace

PageInput::PageInput(QAbstractScrollArea& page, DHTMLPageHost& view, const PagePieces& pieces,
                     PageLayout& layout)
    : page_(page), view_(view), pieces_(pieces), layout_(layout) {}

QString PageInput::AnchorAt(QPoint point) {
    if (pieces_.Count() == 0)
        return QString();
    QPointF at;
    // PieceUnder needs at least one piece, hence the empty check above; it lays the piece out so
    // its document layout can answer.
    const size_t i = layout_.PieceUnder(point, &at);
    return layout_.Document(i)->documentLayout()->anchorAt(at);
}

bool PageInput::PlaceAt(QPoint point, PagePlace* place) {
    if (pieces_.Count() == 0)
        return false;
    QPointF at;
    const size_t i = layout_.PieceUnder(point, &at);
    QTextDocument* document = layout_.Document(i);
    // A fuzzy hit gives the nearest position; a negative result means the point has no position,
    // and the caller gets false.
    const int position = document->documentLayout()->hitTest(at, Qt::FuzzyHit);
    if (position < 0)
        return false;
    QTextCursor cursor(document);
    cursor.setPosition(position);
    // The column is the table cell's column, or -1 outside a table; a tabled selection keeps to
    // that column.
    QTextTable* table = cursor.currentTable();
    *place = PagePlace{i, position, table ? table->cellAt(cursor).column() : -1};
    return true;
}

// Shows a title as the text it is: titles carry the recording's own texts.
void PageInput::ShowToolTip(const QHelpEvent& help) {
    PagePlace place;
    QString title;
    if (PlaceAt(help.pos(), &place)) {
        QTextCursor cursor(layout_.Document(place.piece));
        cursor.setPosition(place.position);
        title = cursor.charFormat().toolTip();
    }
    if (title.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), PlainTooltip(title), page_.viewport());
}

void PageInput::MousePress(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return;
    const QPoint point = event.position().toPoint();
    // Remembered so that the release follows the link only if it lands on the same anchor and no
    // selection was made.
    pressedAnchor_ = AnchorAt(point);
    pressedAt_ = point;
    // Repaints only when there was a selection to clear.
    if (selection_.Active())
        page_.viewport()->update();
    selection_.Clear();
    // A press on a link selects too once the mouse moves on: a click follows it.
    PagePlace place;
    selecting_ = PlaceAt(point, &place);
    if (selecting_)
        selection_.Start(place);
}

// A double click selects the word under it.
void PageInput::MouseDoubleClick(const QMouseEvent& event) {
    PagePlace place;
    if (event.button() != Qt::LeftButton || !PlaceAt(event.position().toPoint(), &place))
        return;
    QTextCursor word(layout_.Document(place.piece));
    word.setPosition(place.position);
    word.select(QTextCursor::WordUnderCursor);
    // On blank space WordUnderCursor selects nothing, and the selection stays as it was.
    if (!word.hasSelection())
        return;
    // Cleared so that the release ending the double click follows no link.
    pressedAnchor_.clear();
    selecting_ = false;
    selection_.Set(PagePlace{place.piece, word.selectionStart(), place.column},
                   PagePlace{place.piece, word.selectionEnd(), place.column});
    page_.viewport()->update();
}

void PageInput::MouseMove(const QMouseEvent& event) {
    const QPoint point = event.position().toPoint();
    if (selecting_ && (event.buttons() & Qt::LeftButton)) {
        // While a press on a link has not moved the drag distance (with 10, a move of 3 right and
        // 4 down is 7), the move is ignored and a shaky click still follows the link. Beyond it
        // the anchor is dropped, and the drag selects.
        if (!pressedAnchor_.isEmpty() &&
            (point - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        pressedAnchor_.clear();
        PagePlace place;
        if (PlaceAt(point, &place) && selection_.MoveTo(place))
            page_.viewport()->update();
        return;
    }
    // With no drag under way, the cursor only shows whether a link is under the mouse.
    page_.viewport()->setCursor(AnchorAt(point).isEmpty() ? Qt::ArrowCursor
                                                          : Qt::PointingHandCursor);
}

void PageInput::MouseRelease(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return;
    selecting_ = false;
    // The exchange clears the pressed anchor whether or not the link is followed.
    const QString anchor = std::exchange(pressedAnchor_, QString());
    if (!anchor.isEmpty() && !selection_.Active() && AnchorAt(event.position().toPoint()) == anchor)
        view_.OnLink(QUrl::fromEncoded(anchor.toUtf8()));
}

bool PageInput::KeyPress(const QKeyEvent& event) {
    QScrollBar* vertical = page_.verticalScrollBar();
    if (event.matches(QKeySequence::Copy)) {
        CopySelection();
    } else if (event.matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
               !selection_.FocusedLink().isEmpty()) {
        view_.OnLink(QUrl::fromEncoded(selection_.FocusedLink().toUtf8()));
    } else if (event.matches(QKeySequence::MoveToStartOfDocument) || event.key() == Qt::Key_Home) {
        vertical->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event.matches(QKeySequence::MoveToEndOfDocument) || event.key() == Qt::Key_End) {
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        // Any other key, such as arrows or page keys, goes to the scroll area.
        return false;
    }
    return true;
}

bool PageInput::FocusLink(bool next) {
    if (pieces_.Count() == 0)
        return false;
    // From the link in focus, else from the screen's top (forwards) or bottom (backwards).
    PagePlace from;
    QWidget* viewport = page_.viewport();
    if (!selection_.FocusedLink().isEmpty()) {
        // Forwards searches from the focused link's end and backwards from its start, so the same
        // link is not found again.
        from = next ? selection_.To() : selection_.From();
    } else if (!PlaceAt(QPoint(viewport->width() / 2, next ? 0 : viewport->height() - 1), &from)) {
        return false;
    }
    for (size_t i = from.piece; i < pieces_.Count(); next ? ++i : --i) {
        const std::vector<PageLink> links = LinksOf(layout_.Document(i));
        const PageLink* found = nullptr;
        for (const PageLink& link : links) {
            // In the starting piece, only links that begin at or after the position (forwards) or
            // end at or before it (backwards) count; in other pieces every link counts. Forwards
            // stops at the first link that counts, while backwards keeps the last one in the list.
            const bool ahead =
                i != from.piece || (next ? link.begin >= from.position : link.end <= from.position);
            if (ahead && (!found || !next))
                found = &link;
            if (found && next)
                break;
        }
        if (found) {
            // Passing the href marks the selection as a focused link, which Enter then follows.
            selection_.Set(PagePlace{i, found->begin, -1}, PagePlace{i, found->end, -1},
                           found->href);
            layout_.ShowPlace(selection_.From());
            viewport->update();
            return true;
        }
        if (!next && i == 0)
            break;
    }
    return false;
}

void PageInput::ContextMenu(const QContextMenuEvent& event) {
    QMenu menu(&page_);
    // A menu opened from the keyboard has no mouse point to look for a link under.
    const QString anchor =
        event.reason() == QContextMenuEvent::Mouse ? AnchorAt(event.pos()) : QString();
    if (!anchor.isEmpty()) {
        menu.addAction(MenuText("Copy &Link Location"),
                       [anchor] { QGuiApplication::clipboard()->setText(anchor); });
    }
    QAction* copy = menu.addAction(MenuText("&Copy"), [this] { CopySelection(); });
    copy->setEnabled(selection_.Active());
    menu.addSeparator();
    menu.addAction(MenuText("Select All"), [this] { SelectAll(); });
    menu.exec(event.globalPos());
}

void PageInput::SelectAll() {
    if (pieces_.Count() == 0)
        return;
    QTextCursor end(layout_.Document(pieces_.Count() - 1));
    end.movePosition(QTextCursor::End);
    // Runs from the start of piece 0 to the end of the last piece's document; Document lays that
    // piece out if it is not held.
    selection_.Set(PagePlace{0, 0, -1}, PagePlace{pieces_.Count() - 1, end.position(), -1});
    page_.viewport()->update();
}

QString PageInput::SelectedText() {
    if (!selection_.Active())
        return QString();
    QString text;
    // The loop also stops at the page's last piece if the selection reaches past it.
    for (size_t i = selection_.From().piece; i <= selection_.To().piece && i < pieces_.Count();
         ++i) {
        // A piece off screen is read from its text, not laid out.
        std::unique_ptr<PieceDocument> own;
        // A held document is used as it is; otherwise a temporary document is built from the
        // piece's html at the layout's format and freed at the end of this pass.
        QTextDocument* document = layout_.Held(i);
        if (!document) {
            own = std::make_unique<PieceDocument>(*pieces_.HtmlOf(i), layout_.Format());
            document = own.get();
        }
        selection_.AppendText(i, document, layout_.Sliced(), &text);
    }
    EndText(&text);
    return text;
}

void PageInput::CopySelection() {
    if (!selection_.Active())
        return;
    std::vector<PagePieces::Html> pieces;
    // Starts at the selection's first piece, which PageCopy indexes as From().piece plus its own
    // count.
    for (size_t i = selection_.From().piece; i <= selection_.To().piece && i < pieces_.Count(); ++i)
        pieces.push_back(pieces_.HtmlOf(i));
    // A copy still running is deleted, so its done never runs and only the newest selection
    // reaches the clipboard.
    delete copy_.data();
    copy_ = new PageCopy(&page_, selection_, std::move(pieces), layout_.Format(), layout_.Sliced(),
                         [this](const QString& text) {
                             QGuiApplication::clipboard()->setText(text);
                             // deleteLater, because this runs inside the copy's own Step; clearing
                             // copy_ makes Copying() false.
                             copy_->deleteLater();
                             copy_ = nullptr;
                         });
}

}  // namespace vora::visual
