/*
 * Starts one pool job that lays out the given pieces one after another and hands each piece's
 * geometry to the returned future as soon as that piece is measured.
 */
#include "visual/pages/PieceMeasure.h"

#include <QPromise>
#include <QThreadPool>

#include <memory>

#include "visual/pages/PageWorkers.h"

namespace vora::visual {

QFuture<MeasuredPiece> MeasureOnWorker(std::vector<std::pair<size_t, PagePieces::Html>> pieces,
                                       const PieceFormat& format) {
    auto promise = std::make_shared<QPromise<MeasuredPiece>>();
    QFuture<MeasuredPiece> future = promise->future();
    promise->start();
    PageWorkers().start([promise, pieces = std::move(pieces), format] {
        for (const auto& [index, html] : pieces) {
            // The check falls between pieces, so a cancel never cuts a layout short: it only keeps
            // the next piece from starting.
            if (promise->isCanceled())
                break;
            promise->addResult(MeasuredPiece{index, MeasurePiece(*html, format)});
        }
        promise->finish();
    });
    return future;
}

}  // namespace vora::visual
