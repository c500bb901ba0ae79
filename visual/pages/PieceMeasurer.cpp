/*
 * Measures a page's pieces away from the window. MeasureOnWorker runs one job over a list of
 * pieces and reports each geometry through a future. PieceMeasurer splits the pieces not yet
 * measured over up to two such runs. It watches each run with a QFutureWatcher whose signals reach
 * the page's thread, writes each result into the shared PagePieces and calls measured_. When the
 * last run ends, it starts a new round for whatever is still unmeasured. Schedule defers that
 * start to a later turn, and Stop drops the runs in progress.
 */
#include "visual/pages/PieceMeasurer.h"

#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "visual/render/PageWorkers.h"

namespace vora::visual {

QFuture<MeasuredPiece> MeasureOnWorker(std::vector<std::pair<size_t, PagePieces::Html>> pieces,
                                       const PieceFormat& format) {
    auto promise = std::make_shared<QPromise<MeasuredPiece>>();
    QFuture<MeasuredPiece> future = promise->future();
    promise->start();
    // ForWorker gives the job a font of its own, so the worker does not share font engines with
    // the window's copy of the format.
    StartPageJob([promise, pieces = std::move(pieces), format = ForWorker(format)] {
        for (const auto& [index, html] : pieces) {
            if (promise->isCanceled())
                break;
            promise->addResult(MeasuredPiece{index, MeasurePiece(*html, format)});
        }
        promise->finish();
    });
    return future;
}

namespace {

// The workers that measure a page's pieces at once.
constexpr size_t kMeasureRuns = 2;

}  // namespace

PieceMeasurer::PieceMeasurer(QObject* page, PagePieces& pieces, const PieceFormat& format,
                             std::function<void()> measured)
    : page_(page), pieces_(pieces), format_(format), measured_(std::move(measured)) {}

// The watchers are disconnected first so that no result or end reaches Take or Ended while the
// measurer is going, and the wait keeps any worker from still laying out after it.
PieceMeasurer::~PieceMeasurer() {
    for (const auto& run : runs_) {
        run->disconnect(page_);
        run->cancel();
        run->waitForFinished();
    }
}

void PieceMeasurer::Schedule() {
    // scheduled_ folds every call made in one turn into a single timer.
    if (scheduled_ || pieces_.AllMeasured())
        return;
    scheduled_ = true;
    // With page_ as context, the start runs on the page's thread, and it is dropped if the page is
    // deleted before the timer fires.
    QTimer::singleShot(0, page_, [this] {
        scheduled_ = false;
        Start();
    });
}

void PieceMeasurer::Stop() {
    // Clearing runs_ destroys the watchers while their jobs may still run. Each job holds the
    // promise through its own shared_ptr and finishes on its own.
    for (const auto& run : runs_) {
        run->disconnect(page_);
        run->cancel();
    }
    runs_.clear();
}

void PieceMeasurer::Start() {
    if (!runs_.empty())
        return;  // the runs under way start the next when they end
    const std::vector<size_t> unmeasured = pieces_.Unmeasured();
    if (unmeasured.empty())
        return;
    // Each run takes every other piece, so that both go down the page from its top.
    const size_t count = std::min(kMeasureRuns, unmeasured.size());
    for (size_t first = 0; first < count; ++first) {
        std::vector<std::pair<size_t, PagePieces::Html>> pieces;
        for (size_t k = first; k < unmeasured.size(); k += count)
            pieces.emplace_back(unmeasured[k], pieces_.HtmlOf(unmeasured[k]));
        auto run = std::make_unique<QFutureWatcher<MeasuredPiece>>();
        QFutureWatcher<MeasuredPiece>* watcher = run.get();
        QObject::connect(watcher, &QFutureWatcher<MeasuredPiece>::resultsReadyAt, page_,
                         [this, watcher](int begin, int end) { Take(*watcher, begin, end); });
        QObject::connect(watcher, &QFutureWatcher<MeasuredPiece>::finished, page_,
                         [this, watcher] { Ended(watcher); });
        // The future is set only after both connections exist, so no early result or end is
        // missed.
        watcher->setFuture(MeasureOnWorker(std::move(pieces), format_));
        runs_.push_back(std::move(run));
    }
}

void PieceMeasurer::Take(const QFutureWatcher<MeasuredPiece>& run, int begin, int end) {
    for (int k = begin; k < end; ++k) {
        const MeasuredPiece result = run.resultAt(k);
        // A result is dropped when its index is past the pieces' current count, and a piece
        // already measured keeps the geometry it has.
        if (result.index < pieces_.Count() && !pieces_.Measured(result.index))
            pieces_.SetGeometry(result.index, result.geometry);
    }
    measured_();
}

// The watcher goes after its signal; a piece added meanwhile gets the next runs.
void PieceMeasurer::Ended(QFutureWatcher<MeasuredPiece>* run) {
    const auto it = std::find_if(runs_.begin(), runs_.end(),
                                 [run](const auto& held) { return held.get() == run; });
    if (it != runs_.end()) {
        it->release()->deleteLater();
        runs_.erase(it);
    }
    // With two runs, the first to end finds the other still in runs_ and starts nothing. The last
    // one starts a round for the pieces still unmeasured, including any added meanwhile.
    Start();
    measured_();
}

}  // namespace vora::visual
