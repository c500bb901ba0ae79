#include "visual/pages/PageBuild.h"

#include <QPromise>

#include <utility>

#include "platform/xml/XsltProcessor.h"
#include "visual/pages/DHTMLPage.h"
#include "visual/render/PageWorkers.h"
#include "visual/render/XSLRender.h"

namespace vora::visual {
namespace {

// The rows of the log a transform takes after the first rows: a window at a time, so that
// the transform's result, which holds every row's markup many times over, stays small
// however long the log is.
constexpr size_t kWindowRows = 2000;

// The window of rowLimit rows after the first rowOffset, cut into pieces; *cut tells whether
// rows follow it.
PagePartPtr MakePart(xml::XsltRun& run, size_t rowLimit, size_t rowOffset, bool* cut) {
    auto part = std::make_shared<PagePart>();
    run.SetParam(kRowLimitParam, std::to_string(rowLimit));
    run.SetParam(kRowOffsetParam, std::to_string(rowOffset));
    part->ok = SUCCEEDED(run.ToText(&part->html));
    *cut = part->ok && part->html.find(kFirstRowsMarker) != std::string::npos;
    if (part->ok) {
        part->sliced = SlicePage(part->html, 0);
        // A page without rows is shown as it is: no piece would carry its end.
        if (part->sliced && part->sliced->slices.empty())
            part->sliced.reset();
        if (part->sliced)
            part->html = std::string();
    }
    return part;
}

QFuture<PagePartPtr> RunOnWorker(std::shared_ptr<xml::XsltRun> job, size_t firstRows,
                                 const PieceFormat& format) {
    auto promise = std::make_shared<QPromise<PagePartPtr>>();
    QFuture<PagePartPtr> future = promise->future();
    promise->start();
    StartPageJob([promise, job, firstRows, format = ForWorker(format)] {
        bool cut = !promise->isCanceled();
        for (size_t offset = 0, rows = firstRows; cut && !promise->isCanceled();
             offset += rows, rows = kWindowRows) {
            PagePartPtr part = MakePart(*job, rows, offset, &cut);
            if (offset == 0 && part->sliced && !promise->isCanceled()) {
                part->first = PrepareFirstPiece(part->sliced->slices.front(),
                                                part->sliced->longestTimes, format);
            }
            promise->addResult(std::move(part));
        }
        promise->finish();
    });
    return future;
}

}  // namespace

PageBuild::PageBuild(DHTMLPage* page, std::unique_ptr<xml::XsltRun> run, size_t firstRows,
                     Events events)
    : QObject(page), page_(page), run_(std::move(run)), events_(std::move(events)) {
    connect(&watcher_, &QFutureWatcher<PagePartPtr>::resultReadyAt, this, &PageBuild::OnPart);
    connect(&watcher_, &QFutureWatcher<PagePartPtr>::finished, this, &PageBuild::OnWorkerDone);
    watcher_.setFuture(RunOnWorker(run_, firstRows, page->SlicedFormat()));
}

PageBuild::~PageBuild() {
    watcher_.disconnect(this);
    watcher_.cancel();
    if (run_)
        run_->Cancel();
}

void PageBuild::OnPart(int index) {
    if (finished_)
        return;
    const PagePartPtr part = watcher_.future().resultAt(index);
    if (!part || !part->ok) {
        page_->Clear();
        Finish();
        return;
    }
    const bool first = !started_;
    started_ = true;
    if (!part->sliced && !first) {
        // A later window that is not the page's usual markup cannot go under the rows.
        page_->Clear();
        Finish();
        return;
    }
    if (!part->sliced)
        page_->ShowWhole(part->html);  // not the page's usual markup: taken whole
    else if (first)
        page_->ShowPieces(std::move(*part->sliced), std::move(part->first));
    else
        page_->AddPieces(std::move(*part->sliced));
    part->sliced.reset();
    part->html = std::string();
    if (first && events_.firstRowsShown) {
        // The first rows reach the screen now, not after the parts that follow.
        page_->viewport()->repaint();
        events_.firstRowsShown();
    }
}

void PageBuild::OnWorkerDone() {
    run_.reset();  // the copy of the log goes with the worker's last transform
    Finish();
}

void PageBuild::Finish() {
    if (finished_)
        return;
    finished_ = true;
    if (events_.done)
        events_.done();
}

}  // namespace vora::visual
