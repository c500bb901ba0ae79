#pragma once
// What the user does on a page: the mouse selects, follows links and shows titles as
// tooltips; the keys copy, select all, scroll to the ends, and Tab and Enter go from link to
// link and follow one; the context menu copies a link or the selection.
#include <QPoint>
#include <QPointer>
#include <QString>

#include "visual/pages/DHTMLPageHost.h"
#include "visual/pages/PageCopy.h"
#include "visual/pages/PagePieces.h"
#include "visual/pages/PageSelection.h"

class QAbstractScrollArea;
class QContextMenuEvent;
class QHelpEvent;
class QKeyEvent;
class QMouseEvent;

namespace vora::visual {

class PageLayout;

class PageInput {
  public:
    // The page is the widget the user acts on; it, its view, the pieces and the layout
    // outlive the input.
    PageInput(QAbstractScrollArea& page, DHTMLPageHost& view, const PagePieces& pieces,
              PageLayout& layout);
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    void MousePress(const QMouseEvent& event);
    void MouseMove(const QMouseEvent& event);
    void MouseDoubleClick(const QMouseEvent& event);
    void MouseRelease(const QMouseEvent& event);
    // False for a key the page leaves to its scroll area.
    bool KeyPress(const QKeyEvent& event);
    void ContextMenu(const QContextMenuEvent& event);
    void ShowToolTip(const QHelpEvent& help);
    // Puts the selection on the next or the one before of the page's links, from the link in
    // focus or the screen's edge; false when there is none.
    bool FocusLink(bool next);

    const PageSelection& Selection() const { return selection_; }
    void ClearSelection() { selection_.Clear(); }
    // The selected text, read now (PageText.h); a copy reads it over turns to come.
    QString SelectedText();
    bool Copying() const { return copy_ != nullptr; }

  private:
    QString AnchorAt(QPoint point);
    bool PlaceAt(QPoint point, PagePlace* place);
    void SelectAll();
    void CopySelection();

    QAbstractScrollArea& page_;
    DHTMLPageHost& view_;
    const PagePieces& pieces_;
    PageLayout& layout_;

    // A press on a link, and a drag that selects.
    QString pressedAnchor_;
    QPoint pressedAt_;
    bool selecting_ = false;
    // The selection, or the link that Tab put the focus on (Enter follows it).
    PageSelection selection_;
    QPointer<PageCopy> copy_;
};

}  // namespace vora::visual
