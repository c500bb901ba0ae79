#include "visual/pages/PageBuild.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QScrollBar>
#include <QTextBrowser>
#include <QThreadPool>
#include <QTimer>

#include <cstdlib>
#include <utility>

#include "platform/xml/XsltProcessor.h"
#include "visual/pages/DHTMLPageHost.h"
#include "visual/pages/XSLRender.h"

namespace vora::visual {
namespace {

// The page transforms of the process. A transform cannot be stopped halfway, so one that a
// newer render made useless may still run beside the new one. The pool belongs to the
// application, whose end waits for the transforms still running; a process that keeps its
// application to the end waits for them on its way out, before its exit handlers run.
QThreadPool& Workers() {
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(2);
        static const bool joinedAtExit = [] {
            std::atexit([] { delete pool.data(); });
            return true;
        }();
        (void)joinedAtExit;
    }
    return *pool;
}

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

QFuture<PagePartPtr> RunOnWorker(std::shared_ptr<xml::XsltRun> job, size_t firstRows) {
    auto promise = std::make_shared<QPromise<PagePartPtr>>();
    QFuture<PagePartPtr> future = promise->future();
    promise->start();
    Workers().start([promise, job, firstRows] {
        bool cut = false;
        if (!promise->isCanceled())
            promise->addResult(MakePart(*job, std::to_string(firstRows), 0, &cut));
        if (cut && !promise->isCanceled())
            promise->addResult(MakePart(*job, std::string(), firstRows, &cut));
        promise->finish();
    });
    return future;
}

}  // namespace

PageBuild::PageBuild(QTextBrowser* page, std::unique_ptr<xml::XsltRun> run, size_t firstRows,
                     Events events)
    : QObject(page),
      page_(page),
      run_(std::move(run)),
      appender_(page),
      events_(std::move(events)) {
    connect(&watcher_, &QFutureWatcher<PagePartPtr>::resultReadyAt, this, &PageBuild::OnPart);
    connect(&watcher_, &QFutureWatcher<PagePartPtr>::finished, this, &PageBuild::OnWorkerDone);
    watcher_.setFuture(RunOnWorker(run_, firstRows));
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
        page_->setHtml(QString());
        Finish();
        return;
    }
    if (!part->sliced) {
        // Not the page's usual markup: taken whole, where the user had scrolled to.
        QScrollBar* bar = page_->verticalScrollBar();
        const int at = bar->value();
        ShowPage(*page_, QString::fromStdString(part->html));
        bar->setValue(at);
        part->html = std::string();
        if (events_.firstRowsShown)
            events_.firstRowsShown();
        return;
    }
    appender_.Add(std::move(*part->sliced));
    part->sliced.reset();
    if (!turning_)
        ShowTurn();
}

void PageBuild::OnWorkerDone() {
    workerDone_ = true;
    run_.reset();  // the copy of the log goes with the worker's last transform
    if (!turning_ && !appender_.Queued())
        Finish();
}

void PageBuild::ShowTurn() {
    turning_ = false;
    if (finished_)
        return;
    const bool first = !appender_.Started();
    if (!appender_.ShowNext()) {
        if (workerDone_)
            Finish();
        return;
    }
    if (first && events_.firstRowsShown) {
        // The first rows reach the screen now, not after the turns that follow.
        page_->repaint();
        events_.firstRowsShown();
    }
    // The next piece in a later turn: input and painting come between the pieces.
    turning_ = true;
    QTimer::singleShot(0, this, [this] { ShowTurn(); });
}

void PageBuild::Finish() {
    if (finished_)
        return;
    finished_ = true;
    if (events_.done)
        events_.done();
}

}  // namespace vora::visual
