#pragma once
// The text a copy of a page gives: what a user pastes into a note. Each row of a table is
// one line, the texts of its cells separated by a tab (a cell that holds only a picture,
// as the event icons, gives nothing); a row that continues a long text (RowRuns.h) goes on
// its row's line; a paragraph outside a table is a line of its own.
#include <QString>

class QTextCursor;

namespace vora::visual {

// Adds the text that selection selects in its document to text, whose lines it goes on
// from: the rows of the pieces of a page read as the rows of one table.
void AppendSelectedText(const QTextCursor& selection, QString* text);
// Ends the text of a copy after its last part.
void EndText(QString* text);

}  // namespace vora::visual
