#pragma once
// Lays pieces of a page out on a worker thread to learn where they stand, so that the
// window only ever lays out the pieces on screen.
#include <QFuture>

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

}  // namespace vora::visual
