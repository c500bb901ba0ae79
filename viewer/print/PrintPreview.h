#pragma once
// The print preview of a recording window, a page at a time: each page drawn on the shared
// printer's paper and resolution in that page's own orientation and shown scaled to the
// window, under the preview toolbar ("Print...", "Previous page", "Next page", "Close").
// Previous and Next are disabled at the ends. Print and Close belong to the window that
// shows the preview; it leaves the preview before it prints.
#include <QToolBar>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/ui/Prompt.h"
#include "viewer/print/PreviewPage.h"
#include "viewer/print/PrintoutPages.h"
#include "viewer/print/SharedPrinter.h"

class QAction;

class PrintPreview : public QWidget {
  public:
    // `command` receives Print (57607) and Close (32809) from the toolbar.
    PrintPreview(PrintoutPages& pages, SharedPrinter& printer, Prompt& prompt,
                 std::function<void(int)> command, QWidget* parent = nullptr);

    // Counts the pages on the shared printer and shows the first; false after the error box
    // when the printout cannot be laid out or the print system does not answer.
    bool Start();
    // Shows a page; a page that fails shows blank after the error box.
    void ShowPage(LONG page);
    void Previous();
    void Next();

    LONG CurrentPage() const { return current_; }
    LONG TotalPages() const { return total_; }
    // The orientation of the page shown; portrait while none is.
    QPageLayout::Orientation Orientation() const;
    QToolBar* Toolbar() const { return toolbar_; }
    QAction* Action(int id) const;
    // Where the shown sheet lies in the page area, and that area.
    QRect SheetRect() const;
    QWidget* Area() const;

  private:
    class SheetView;
    void UpdateButtons();

    PrintoutPages& pages_;
    SharedPrinter& printer_;
    Prompt& prompt_;
    QToolBar* toolbar_;
    SheetView* area_;
    LONG total_ = 0;
    LONG current_ = 0;
    std::optional<PreviewPage> page_;
};
