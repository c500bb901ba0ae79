#pragma once
// The page of a long event log, made without ever holding up the window: the transforms
// run on a worker thread, first the page of the log's first rows, then the rest of the log
// a window of rows at a time, and each is cut into pieces there (PageSlices.h). The page
// (DHTMLPage.h) takes the first part's pieces at once and the rest under them as they
// come; it lays out only what is on screen, so the user's scroll position stays.
//
// A build is a child of the page it fills: destroying it (or the page) drops what has not
// been shown and cancels a transform still running on the worker, which ends at its next
// row and is thrown away. The worker reads only its own copy of the log.
#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "visual/pages/PageSlices.h"
#include "visual/pages/PieceDocument.h"

namespace vora::xml {
class XsltRun;
}

namespace vora::visual {

class DHTMLPage;

// One page the worker made: the page of the first rows, then of each window of rows after.
struct PagePart {
    bool ok = false;                   // its transform succeeded
    std::optional<SlicedPage> sliced;  // its pieces
    std::string html;                  // the page whole, when it could not be cut
    PreparedPiece first;               // the first piece of the first part, measured
};
using PagePartPtr = std::shared_ptr<PagePart>;

class PageBuild final : public QObject {
  public:
    struct Events {
        std::function<void()> firstRowsShown;
        std::function<void()> done;  // every part is on the page, or the build failed
    };
    // Starts the run at once. The run makes the page of the first firstRows rows with the
    // event-log stylesheet's row window, then, while that left rows out, the next. A
    // failed transform leaves the page empty, never a part of the log. The first piece is
    // measured on the worker too, at the format the page has for pieces when the build
    // starts.
    PageBuild(DHTMLPage* page, std::unique_ptr<xml::XsltRun> run, size_t firstRows, Events events);
    ~PageBuild() override;

  private:
    void OnPart(int index);
    void OnWorkerDone();
    void Finish();

    DHTMLPage* page_;
    // Shared with the worker, which may still run it when the build is gone.
    std::shared_ptr<xml::XsltRun> run_;
    QFutureWatcher<PagePartPtr> watcher_;
    Events events_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace vora::visual
