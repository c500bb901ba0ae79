#pragma once
// Lays pieces of a page out on a worker thread to learn where they stand, so that the
// window only ever lays out the pieces on screen.
#include <QFuture>
#include <QFutureWatcher>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "visual/pages/PagePieces.h"
#include "visual/pages/PieceDocument.h"

namespace vora::visual {

struct MeasuredPiece {
    size_t index = 0;
    PieceGeometry geometry;
};

// One result per piece, in the order given; a canceled run stops before its next piece.
// The run reads only its own references to the pieces' texts and its copy of the format.
QFuture<MeasuredPiece> MeasureOnWorker(std::vector<std::pair<size_t, PagePieces::Html>> pieces,
                                       const PieceFormat& format);

// Measures the pieces of a page that are not measured at its format, on two workers taking
// them in turn from the top of the page, and writes what they find into the page's pieces
// on the interface thread. The pieces and the format are the page's, which outlive it.
class PieceMeasurer {
  public:
    PieceMeasurer(QObject* page, PagePieces& pieces, const PieceFormat& format,
                  std::function<void()> measured);
    // The pieces being measured are the last: they are done before the page goes, as a page
    // is seldom closed and a piece takes a few milliseconds.
    ~PieceMeasurer();
    PieceMeasurer(const PieceMeasurer&) = delete;
    PieceMeasurer& operator=(const PieceMeasurer&) = delete;

    // Measures what is not measured once the calls of this turn are done: a resize or the
    // pieces still coming would make a measure started now useless.
    void Schedule();
    // The measures under way are of no use: they end on their own, unheard.
    void Stop();

  private:
    void Start();
    void Take(const QFutureWatcher<MeasuredPiece>& run, int begin, int end);
    void Ended(QFutureWatcher<MeasuredPiece>* run);

    QObject* page_;
    PagePieces& pieces_;
    const PieceFormat& format_;
    std::function<void()> measured_;
    std::vector<std::unique_ptr<QFutureWatcher<MeasuredPiece>>> runs_;
    bool scheduled_ = false;
};

}  // namespace vora::visual
