/*
 * Builds a text document from a piece's HTML at a given font and width, can fix the first table
 * column's width, and reads back the geometry that the page places pieces by. TimeColumn lays out
 * only the first row with no fixed column and keeps that row's formats. It later rebuilds a
 * one-row table around a given time text to learn how wide the first column must be.
 * PrepareFirstPiece chains these with WidestText to choose the time column before it measures the
 * first piece.
 */
#include "visual/pages/PieceDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

#include "visual/render/ModuleResources.h"

namespace vora::visual {
namespace {

// What the view's text browser did for its document: words longer than their cell break
// inside it rather than running past the page's edge.
void SetUp(QTextDocument& document, const PieceFormat& format) {
    document.setUndoRedoEnabled(false);
    document.setDefaultFont(format.font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
}

void FixFirstColumn(QTextTable* table, double width) {
    QTextTableFormat format = table->format();
    QList<QTextLength> columns = format.columnWidthConstraints();
    // The constraint list must cover every column. The entries added here are defaults, so only
    // the first column is fixed.
    columns.resize(std::max<qsizetype>(columns.size(), table->columns()));
    columns[0] = QTextLength(QTextLength::FixedLength, width);
    format.setColumnWidthConstraints(columns);
    table->setFormat(format);
}

}  // namespace

PieceFormat ForWorker(const PieceFormat& format) {
    PieceFormat copy = format;
    // A change parts the copy's font from format's; set back, it is the same font.
    const bool kerning = copy.font.kerning();
    // QFont shares its data between copies; changing a setting and setting it back gives this copy
    // data of its own with the same value.
    copy.font.setKerning(!kerning);
    copy.font.setKerning(kerning);
    // Setting kerning marks it as set in the font's resolve mask; restoring format's mask undoes
    // that mark.
    copy.font.setResolveMask(format.font.resolveMask());
    return copy;
}

QTextTable* FirstTable(QTextDocument* document) {
    // Only tables directly inside the root frame are found, and the first of them in document
    // order is returned.
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

PieceDocument::PieceDocument(const std::string& html, const PieceFormat& format) {
    SetUp(*this, format);
    setTextWidth(format.width);
    setHtml(QString::fromUtf8(html.data(), qsizetype(html.size())));
    // A zero time column leaves the table's own column widths.
    if (format.timeColumn > 0) {
        if (QTextTable* table = FirstTable(this); table && table->columns() >= 2)
            FixFirstColumn(table, format.timeColumn);
    }
}

PieceGeometry PieceDocument::Geometry() {
    PieceGeometry geometry;
    const QSizeF size = documentLayout()->documentSize();
    geometry.height = size.height();
    geometry.width = size.width();
    // Without a table, the table's bottom is the document's bottom, and the seam of the placement
    // is taken from there.
    geometry.tableBottom = geometry.height;
    if (QTextTable* table = FirstTable(this)) {
        const QRectF frame = documentLayout()->frameBoundingRect(table);
        geometry.tableTop = frame.top();
        geometry.tableBottom = frame.bottom();
    }
    return geometry;
}

QVariant PieceDocument::loadResource(int type, const QUrl& name) {
    // Only images are served, from PageImage. Anything else, or an image it cannot give, returns
    // an empty value, so the document loads nothing more.
    if (type == QTextDocument::ImageResource) {
        QImage image = PageImage(name);
        if (!image.isNull())
            return image;
    }
    return QVariant();
}

PieceGeometry MeasurePiece(const std::string& html, const PieceFormat& format) {
    PieceDocument document(html, format);
    return document.Geometry();
}

TimeColumn::TimeColumn(const std::string& html, const PieceFormat& format) {
    // The markup's text never holds a "<" of its own: the first "</tr>" ends the first row.
    const size_t rowEnd = html.find("</tr>");
    if (rowEnd == std::string::npos)
        return;
    PieceFormat free = format;
    free.timeColumn = 0;
    // The first row alone, closed with fixed end tags (5 is the length of "</tr>"), is laid out
    // with no fixed time column, so its own formats show.
    PieceDocument row(html.substr(0, rowEnd + 5) + "</table></body></html>", free);
    QTextTable* table = FirstTable(&row);
    if (!table || table->columns() < 2 || table->rows() < 1)
        return;
    // Every cell's format is kept, so that the probe table matches the real row's padding and
    // borders.
    columns_ = table->columns();
    table_ = table->format();
    for (int column = 0; column < columns_; ++column)
        cells_.push_back(table->cellAt(0, column).format().toTableCellFormat());
    // The format at the start of the first cell is the one the time text is written in, and its
    // font is the one WidestText measures with.
    const QTextCursor time = table->cellAt(0, 0).firstCursorPosition();
    block_ = time.blockFormat();
    text_ = time.charFormat();
    font_ = text_.font();
    margin_ = row.documentMargin();
}

double TimeColumn::Width(const QString& time, const PieceFormat& format) const {
    if (!Valid())
        return 0;
    // A fresh document set up the way a piece is, with the kept margin and the page's width.
    QTextDocument probe;
    SetUp(probe, format);
    probe.setDocumentMargin(margin_);
    probe.setTextWidth(format.width);
    QTextTable* copy = QTextCursor(&probe).insertTable(1, columns_, table_);
    for (int column = 0; column < columns_; ++column)
        copy->cellAt(0, column).setFormat(cells_[size_t(column)]);
    QTextCursor cell = copy->cellAt(0, 0).firstCursorPosition();
    cell.setBlockFormat(block_);
    // Only the first cell gets text; the others stay empty.
    cell.insertText(time, text_);
    QAbstractTextDocumentLayout* layout = probe.documentLayout();
    const QTextBlock first = copy->cellAt(0, 0).firstCursorPosition().block();
    const QTextBlock second = copy->cellAt(0, 1).firstCursorPosition().block();
    // The first column's width is the distance from the time cell's text to the next cell's text,
    // with padding and spacing included.
    return layout->blockBoundingRect(second).x() - layout->blockBoundingRect(first).x();
}

QString WidestText(const QFont& font, const std::vector<std::string>& texts, QString widest) {
    const QFontMetricsF metrics(font);
    // A widest text passed in is the one to beat, and on a tie the one found first is kept.
    double most = widest.isEmpty() ? 0 : metrics.horizontalAdvance(widest);
    for (const std::string& time : texts) {
        // fromStdString reads the bytes as UTF-8.
        const QString text = QString::fromStdString(time);
        if (const double advance = metrics.horizontalAdvance(text); advance > most) {
            most = advance;
            widest = text;
        }
    }
    return widest;
}

PreparedPiece PrepareFirstPiece(const std::string& html, const std::vector<std::string>& times,
                                const PieceFormat& base) {
    PieceFormat format = base;
    const TimeColumn column(html, base);
    if (column.Valid()) {
        // The texts longest in bytes are compared again by their width in the time cell's font,
        // since their characters need not be equally wide.
        const QString widest = WidestText(column.Font(), times, QString());
        // With no usable first row or no times, the time column of the base format stays.
        if (!widest.isEmpty())
            format.timeColumn = column.Width(widest, base);
    }
    // The first piece is measured at the format with that time column, and the column's width is
    // returned together with the geometry.
    return PreparedPiece{true, format.width, format.timeColumn, MeasurePiece(html, format)};
}

}  // namespace vora::visual
