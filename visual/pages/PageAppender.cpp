#include "visual/pages/PageAppender.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <utility>

#include "visual/pages/DHTMLPageHost.h"

namespace vora::visual {
namespace {

// A table with collapsed 1-pixel borders sets its rows 2 pixels inside its frame at the top
// and at the bottom: two such tables one under the other stand this much further apart
// than two rows of one table, with two lines where one table has one.
constexpr double kSeamOverlap = 4;

QList<QTextTable*> Tables(QTextDocument* document) {
    QList<QTextTable*> tables;
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.push_back(table);
    }
    return tables;
}

void SetTimeColumn(QTextTable* table, double width, bool underPrevious) {
    QTextTableFormat format = table->format();
    if (width > 0) {
        QList<QTextLength> columns = format.columnWidthConstraints();
        columns.resize(std::max<qsizetype>(columns.size(), table->columns()));
        columns[0] = QTextLength(QTextLength::FixedLength, width);
        format.setColumnWidthConstraints(columns);
    }
    if (underPrevious)
        format.setTopMargin(-kSeamOverlap);
    table->setFormat(format);
}

QFont TimeFont(QTextTable* table) {
    return table->cellAt(0, 0).firstCursorPosition().charFormat().font();
}

// The advance of the widest time text in the table's first column.
double WidestTime(QTextTable* table) {
    const QFontMetricsF metrics(TimeFont(table));
    double widest = 0;
    for (int row = 0; row < table->rows(); ++row) {
        const QTextTableCell cell = table->cellAt(row, 0);
        QTextCursor text = cell.firstCursorPosition();
        text.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        widest = std::max(widest, metrics.horizontalAdvance(text.selectedText()));
    }
    return widest;
}

// The first column's width that the table takes with `time` as its widest time text: a
// table of one row with the first row's formats, laid out alone in a document like the
// page's. The other cells stay empty: the first column's width does not depend on them.
double ProbeWidth(QTextDocument* page, QTextTable* table, const QString& time) {
    QTextDocument probe;
    probe.setDefaultFont(page->defaultFont());
    probe.setDocumentMargin(page->documentMargin());
    probe.setDefaultTextOption(page->defaultTextOption());
    probe.setTextWidth(page->textWidth());
    QTextTable* copy = QTextCursor(&probe).insertTable(1, table->columns(), table->format());
    for (int column = 0; column < table->columns(); ++column)
        copy->cellAt(0, column).setFormat(table->cellAt(0, column).format());
    const QTextCursor source = table->cellAt(0, 0).firstCursorPosition();
    QTextCursor cell = copy->cellAt(0, 0).firstCursorPosition();
    cell.setBlockFormat(source.blockFormat());
    cell.insertText(time, source.charFormat());
    return FirstColumnWidth(copy);
}

}  // namespace

double FirstColumnWidth(QTextTable* table) {
    if (!table || table->columns() < 2 || table->rows() < 1)
        return 0;
    QAbstractTextDocumentLayout* layout = table->document()->documentLayout();
    const QTextBlock first = table->cellAt(0, 0).firstCursorPosition().block();
    const QTextBlock second = table->cellAt(0, 1).firstCursorPosition().block();
    return layout->blockBoundingRect(second).x() - layout->blockBoundingRect(first).x();
}

void PageAppender::Add(SlicedPage pieces) {
    for (std::string& slice : pieces.slices)
        queue_.push_back(std::move(slice));
    // The widest of the longest texts, by the page's own measure once it shows a table.
    QTextDocument* document = page_->document();
    const QList<QTextTable*> tables = started_ ? Tables(document) : QList<QTextTable*>();
    const QFontMetricsF metrics(tables.isEmpty() ? document->defaultFont() : TimeFont(tables[0]));
    double widest = widest_.isEmpty() ? 0 : metrics.horizontalAdvance(widest_);
    for (const std::string& time : pieces.longestTimes) {
        const QString text = QString::fromStdString(time);
        if (const double advance = metrics.horizontalAdvance(text); advance > widest) {
            widest = advance;
            widest_ = text;
        }
    }
    if (started_)
        Widen();
}

bool PageAppender::ShowNext() {
    if (queue_.empty())
        return false;
    if (!started_) {
        const std::string html = std::move(queue_.front());
        queue_.pop_front();
        ShowPage(*page_, QString::fromUtf8(html.data(), qsizetype(html.size())));
        started_ = true;
        const QList<QTextTable*> tables = Tables(page_->document());
        if (!tables.isEmpty()) {
            timeColumn_ = FirstColumnWidth(tables[0]);
            widestShown_ = WidestTime(tables[0]);
        }
        Widen();
        return true;
    }
    // Taking in a table costs a pass over all the page holds, once per edit: a long page
    // takes in more pieces per turn, so that it is not built at that price for every piece.
    const size_t batch = 1 + size_t(page_->document()->blockCount()) / kBlocksPerExtraPiece;
    const size_t count = std::min({batch, kMostPiecesPerTurn, queue_.size()});
    // One edit for the batch: one pass over the page, one layout.
    QTextCursor end(page_->document());
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    for (size_t i = 0; i < count; ++i) {
        Append(end, queue_.front());
        queue_.pop_front();
    }
    end.endEditBlock();
    return true;
}

// Every table takes the width of the widest time text queued, once it is wider than those
// the time column fits; a page whose first rows hold the widest text never changes.
void PageAppender::Widen() {
    const QList<QTextTable*> tables = Tables(page_->document());
    if (tables.isEmpty() || widest_.isEmpty())
        return;
    const double advance = QFontMetricsF(TimeFont(tables[0])).horizontalAdvance(widest_);
    if (advance <= widestShown_)
        return;
    widestShown_ = advance;
    timeColumn_ = ProbeWidth(page_->document(), tables[0], widest_);
    for (qsizetype i = 0; i < tables.size(); ++i)
        SetTimeColumn(tables[i], timeColumn_, i > 0);
}

void PageAppender::Append(QTextCursor& end, const std::string& html) {
    // The piece's table takes its column width and place before it goes in, so that it is
    // laid out once, as it will stay. (A table inserted into the page is known as a frame
    // of it only after the insertion's layout.)
    QTextDocument piece;
    piece.setHtml(QString::fromUtf8(html.data(), qsizetype(html.size())));
    const QList<QTextTable*> tables = Tables(&piece);
    if (!tables.isEmpty())
        SetTimeColumn(tables.back(), timeColumn_, true);
    end.insertFragment(QTextDocumentFragment(&piece));
}

}  // namespace vora::visual
