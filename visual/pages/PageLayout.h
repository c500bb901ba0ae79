#pragma once
// Where the pieces of a page stand and which of them the window shows: the page's format
// (its width, font and time column), the scroll bars and the scroll position, the layout of
// the pieces on screen, turn by turn, and their painting. The measuring of the others runs
// on workers (PieceMeasurer.h).
#include <QRect>
#include <QString>

#include <string>

#include "visual/pages/PagePieces.h"
#include "visual/pages/PageSelection.h"
#include "visual/pages/PageSlices.h"
#include "visual/pages/PieceCache.h"
#include "visual/pages/PieceMeasurer.h"

class QAbstractScrollArea;
class QFont;
class QPoint;
class QPointF;

namespace vora::visual {

class PageLayout {
  public:
    // The page is the widget that shows the pieces; it, the pieces and the cache outlive
    // the layout.
    PageLayout(QAbstractScrollArea& page, PagePieces& pieces, PieceCache& cache);
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    // The font the pages are set in; the format takes the viewport's width now.
    void Start(const QFont& font);

    // As DHTMLPage's functions of the same names.
    void ShowWhole(const std::string& html);
    void ShowPieces(SlicedPage pieces, PreparedPiece first);
    PieceFormat SlicedFormat() const;
    void AddPieces(SlicedPage pieces);
    void SetBuilding(bool building);
    bool Measuring() const { return !pieces_.AllMeasured(); }

    const PieceFormat& Format() const { return format_; }
    bool Sliced() const { return sliced_; }

    // The held document of piece i, or nothing (PieceCache.h).
    PieceDocument* Held(size_t i) { return cache_.Held(i); }
    // The document of piece i, laid out now if it is not held.
    PieceDocument* Document(size_t i) { return cache_.Document(i, format_); }
    // As Document, and where a first layout placed the piece, the page follows.
    PieceDocument* MeasuredDocument(size_t i);
    QPointF PieceOrigin(size_t i) const;
    // The piece under a viewport point, laid out, and the point in its document.
    size_t PieceUnder(QPoint point, QPointF* inPiece);
    // Scrolls as little as shows the line of place.
    void ShowPlace(const PagePlace& place);

    void Paint(const QRect& region, const PageSelection& selection);
    void Resized();
    void Scrolled(int value);

  private:
    void Reset(bool sliced);
    PieceFormat FormatNow() const;
    void SetFormat(const PieceFormat& format);
    void LayOutVisible();
    void Relayout();
    void UpdateBuildingProperty();
    void FitShortPage();
    // Whether pieces on screen wait for a later turn's layout: the page is "building".
    void SetScreenPending(bool pending);

    QAbstractScrollArea& page_;
    PagePieces& pieces_;
    PieceCache& cache_;

    bool sliced_ = false;
    PieceFormat format_;
    // The time column of a sliced page: the widest time text met and its font.
    QString widestTime_;
    QString columnTime_;  // the widest time text the format's time column was made for
    TimeColumn timeColumn_;
    bool screenPending_ = false;

    // The scroll position as the user left it: a piece and a distance into it, so that
    // pieces measured above do not move what is on screen.
    size_t anchorPiece_ = 0;
    double anchorOffset_ = 0;
    bool settingScroll_ = false;

    // After the pieces and the format it reads.
    PieceMeasurer measurer_;
    bool building_ = false;
};

}  // namespace vora::visual
