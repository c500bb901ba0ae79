#include "visual/pages/PageText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace vora::visual {
namespace {

QString RangeText(QTextDocument* document, int begin, int end) {
    QTextCursor cursor(document);
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::ParagraphSeparator, QChar(' '));
    text.replace(QChar::LineSeparator, QChar(' '));
    text.replace(QChar::Nbsp, QChar(' '));
    return text;
}

// A line ends without the blanks a text may end with; within a line they stay, where they
// may stand before the run that continues it.
void EndLine(QString* text) {
    qsizetype end = text->size();
    while (end > 0 && text->at(end - 1) == ' ')
        --end;
    text->truncate(end);
}

void NewLine(QString* text) {
    EndLine(text);
    if (!text->isEmpty())
        *text += '\n';
}

// A row that continues the row above (the last of the piece before, for a piece's first
// row): the cells before its text are empty, where every row of its own has its time and
// icon.
bool Continues(QTextTable* table, int row) {
    for (int column = 0; column + 1 < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.lastPosition() > cell.firstPosition())
            return false;
    }
    return table->columns() > 1;
}

// The row's cells from firstColumn to lastColumn, each clipped to [begin, end].
void AppendRow(QTextTable* table, int row, int firstColumn, int lastColumn, int begin, int end,
               QString* text) {
    QString line;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.column() != column)
            continue;  // a cell spanning from the left was taken there
        const int from = std::max(cell.firstPosition(), begin);
        const int to = std::min(cell.lastPosition(), end);
        if (from > to)
            continue;
        QString cellText = RangeText(table->document(), from, to);
        if (column < lastColumn)
            EndLine(&cellText);
        if (cellText.isEmpty())
            continue;
        if (!line.isEmpty())
            line += '\t';
        line += cellText;
    }
    if (!Continues(table, row))
        NewLine(text);
    *text += line;
}

}  // namespace

void AppendSelectedText(const QTextCursor& selection, QString* text) {
    QTextDocument* document = selection.document();
    const int begin = selection.selectionStart();
    const int end = selection.selectionEnd();
    if (begin >= end)
        return;
    int firstRow = -1, rows = 0, firstColumn = -1, columns = 0;
    selection.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
    if (firstRow >= 0) {
        QTextTable* table = selection.currentTable();
        for (int row = firstRow; row < firstRow + rows; ++row)
            AppendRow(table, row, firstColumn, firstColumn + columns - 1, 0,
                      document->characterCount(), text);
        return;
    }
    // Within one cell, or across blocks and tables: each block a line, each row of a table
    // whose cells the selection reaches a line.
    QTextFrame* root = document->rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table || frame->lastPosition() < begin || frame->firstPosition() > end)
                continue;
            for (int row = 0; row < table->rows(); ++row) {
                const QTextTableCell first = table->cellAt(row, 0);
                const QTextTableCell last = table->cellAt(row, table->columns() - 1);
                if (last.lastPosition() < begin || first.firstPosition() > end)
                    continue;
                AppendRow(table, row, 0, table->columns() - 1, begin, end, text);
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const int from = std::max(block.position(), begin);
        const int to = std::min(block.position() + block.length() - 1, end);
        const QString line = from <= to ? RangeText(document, from, to) : QString();
        // The empty blocks around a table are no lines of the page.
        if (line.isEmpty())
            continue;
        NewLine(text);
        *text += line;
    }
}

void EndText(QString* text) {
    EndLine(text);
}

}  // namespace vora::visual
