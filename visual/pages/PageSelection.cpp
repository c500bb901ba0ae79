/*
 * Turns the selection's two places into a cursor range inside one piece's document, and collects a
 * document's links as merged runs. start_ is where the selection began and end_ follows the
 * pointer. From and To order them by piece and position, with the column left out of the
 * comparison.
 */
#include "visual/pages/PageSelection.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

#include "visual/pages/PageText.h"
#include "visual/pages/PieceDocument.h"

namespace vora::visual {

void PageSelection::Clear() {
    // The places are kept, so a later MoveTo still measures from the old start.
    active_ = false;
    link_.clear();
}

void PageSelection::Start(const PagePlace& place) {
    start_ = end_ = place;
    Clear();
}

bool PageSelection::MoveTo(const PagePlace& place) {
    if (place == end_)
        return false;
    end_ = place;
    // Active only once the end leaves the start, so a click without a drag stays inactive.
    active_ = !(start_ == end_);
    // Moving the end drops the focused link's name; only Set keeps one.
    link_.clear();
    return true;
}

void PageSelection::Set(const PagePlace& from, const PagePlace& to, const QString& link) {
    start_ = from;
    end_ = to;
    active_ = true;
    link_ = link;
}

QTextCursor PageSelection::In(size_t piece, QTextDocument* document, bool tabled) const {
    const PagePlace from = From();
    const PagePlace to = To();
    QTextCursor cursor(document);
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    int begin = 0;
    int last = end.position();
    if (QTextTable* table = tabled ? FirstTable(document) : nullptr) {
        const int lastRow = table->rows() - 1;
        const int fromColumn = std::clamp(from.column, 0, table->columns() - 1);
        const int toColumn =
            to.column < 0 ? table->columns() - 1 : std::min(to.column, table->columns() - 1);
        // A piece that the selection only passes through gets its table from the first row in the
        // start column to the last row in the end column. With its two ends in different cells of
        // one table, the Qt cursor selects the block of cells between them.
        if (piece != from.piece)
            begin = table->cellAt(0, fromColumn).firstPosition();
        if (piece != to.piece)
            last = table->cellAt(lastRow, toColumn).lastPosition();
    }
    // The pieces where the selection starts or ends use its exact positions instead of the cell
    // bounds.
    if (piece == from.piece)
        begin = from.position;
    if (piece == to.piece)
        last = to.position;
    cursor.setPosition(begin);
    cursor.setPosition(last, QTextCursor::KeepAnchor);
    return cursor;
}

void PageSelection::AppendText(size_t piece, QTextDocument* document, bool tabled,
                               QString* text) const {
    AppendSelectedText(In(piece, document, tabled), text);
}

std::vector<PageLink> LinksOf(QTextDocument* document) {
    std::vector<PageLink> links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            const int at = fragment.position();
            // A link whose format changes partway comes as several fragments, and touching ones
            // with the same href merge into one link. Across blocks the block separator leaves a
            // gap of one position, so those runs stay apart.
            if (!links.empty() && links.back().href == href && links.back().end == at)
                links.back().end = at + fragment.length();
            else
                links.push_back(PageLink{at, at + fragment.length(), href});
        }
    }
    return links;
}

}  // namespace vora::visual
