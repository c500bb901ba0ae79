#include "visual/pages/PageBuild.h"

#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <utility>

#include "platform/xml/XsltProcessor.h"
#include "visual/pages/DHTMLPage.h"
#include "visual/pages/PageWorkers.h"
#include "visual/pages/XSLRender.h"

namespace vora::visual {
namespace {

// The transform with the row limit given ("" for none), cut after skipRows rows.
PagePartPtr MakePart(xml::XsltRun& run, const std::string& rowLimit, size_t skipRows, bool* cut) {
    auto part = std::make_shared<PagePart>();
    run.SetParam(kRowLimitParam, rowLimit);
    part->ok = SUCCEEDED(run.ToText(&part->html));
    *cut = part->ok && part->html.find(kFirstRowsMarker) != std::string::npos;
    if (part->ok) {
        part->sliced = SlicePage(part->html, skipRows);
        // A page without rows is shown as it is: no piece would carry its end.
        if (part->sliced && skipRows == 0 && part->sliced->slices.empty())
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
    QThread* window = QThread::currentThread();
    PageWorkers().start([promise, job, firstRows, format, window] {
        bool cut = false;
        if (!promise->isCanceled()) {
            PagePartPtr part = MakePart(*job, std::to_string(firstRows), 0, &cut);
            if (part->sliced && !promise->isCanceled()) {
                part->first = PrepareFirstPiece(part->sliced->slices.front(),
                                                part->sliced->longestTimes, format, window);
            }
            promise->addResult(std::move(part));
        }
        if (cut && !promise->isCanceled())
            promise->addResult(MakePart(*job, std::string(), firstRows, &cut));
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
