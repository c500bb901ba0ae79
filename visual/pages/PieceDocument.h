#pragma once
// One piece of a page (PageSlices.h) as a rich-text document of its own. Every piece of a
// page is laid out with the same format, so that the pieces, set one under the other with
// their tables overlapping by kSeamOverlap, look like the page's one table. The documents
// are made on the interface thread for what is on screen and on a worker thread to measure
// the rest: they read nothing but their text and the module's images. A document stays on
// the thread that laid it out: its layout holds font engines of that thread's font cache,
// which are not safe to use on another thread while their own goes on using them.
#include <QFont>
#include <QTextDocument>
#include <QTextFormat>

#include <memory>
#include <string>
#include <vector>

class QTextTable;

namespace vora::visual {

struct PieceFormat {
    QFont font;             // a worker takes a copy of its own (ForWorker)
    double width = 0;       // the text width: the width of the view's viewport
    double timeColumn = 0;  // the fixed width of the table's first column; 0 leaves it free

    bool operator==(const PieceFormat& other) const {
        return font == other.font && width == other.width && timeColumn == other.timeColumn;
    }
};

// A copy of format for a worker, with a font of its own: the copies of a QFont share one
// private part, and with it the font engines it last looked up, which each thread that
// uses it replaces with those of its own font cache.
PieceFormat ForWorker(const PieceFormat& format);

// Where a laid-out piece stands: its whole height and width, and its table's frame.
struct PieceGeometry {
    double height = 0;
    double width = 0;
    double tableTop = 0;
    double tableBottom = 0;
};

// A table with collapsed 1-pixel borders sets its rows 2 pixels inside its frame at the top
// and at the bottom: the next piece's table starts this much above the end of the frame of
// the one before, where its first row follows the last row as in one table.
inline constexpr double kSeamOverlap = 4;

class PieceDocument final : public QTextDocument {
  public:
    // The piece's HTML (UTF-8), not laid out yet.
    explicit PieceDocument(const std::string& html, const PieceFormat& format);
    // Lays the piece out and says where it stands.
    PieceGeometry Geometry();

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// The piece at format, laid out: what a worker measures.
PieceGeometry MeasurePiece(const std::string& html, const PieceFormat& format);

// The time column of a page in pieces, made from its first row: the font of the time texts
// and the width the column takes with a given widest time text (a table of one row with
// the first row's formats, laid out alone; the other cells stay empty, as the first
// column's width does not depend on them).
class TimeColumn {
  public:
    TimeColumn() = default;
    // From a piece's HTML, read up to the end of its first row.
    TimeColumn(const std::string& html, const PieceFormat& format);
    // Whether the piece held a table of two columns or more.
    bool Valid() const { return columns_ >= 2; }
    const QFont& Font() const { return font_; }
    double Width(const QString& time, const PieceFormat& format) const;

  private:
    int columns_ = 0;
    QTextTableFormat table_;
    std::vector<QTextTableCellFormat> cells_;
    QTextBlockFormat block_;
    QTextCharFormat text_;
    QFont font_;
    double margin_ = 0;
};

// The text of texts that the font sets widest, or widest when none is wider.
QString WidestText(const QFont& font, const std::vector<std::string>& texts, QString widest);

using PieceDocumentPtr = std::unique_ptr<PieceDocument>;

// The first piece of a page as a worker laid it out: the time column it takes and where it
// stands at the text width it was laid out at. The page takes its place when its own format
// is the same, and lays the piece out itself to show it.
struct PreparedPiece {
    bool ready = false;
    double width = 0;
    double timeColumn = 0;
    PieceGeometry geometry;
};

// The first of the pieces laid out at base with the time column they take.
PreparedPiece PrepareFirstPiece(const std::string& html, const std::vector<std::string>& times,
                                const PieceFormat& base);

// The first table of the document's top level, if any.
QTextTable* FirstTable(QTextDocument* document);

}  // namespace vora::visual
