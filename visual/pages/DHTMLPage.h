#pragma once
// The widget of an HTML view: a read-only rich-text page that never navigates. Links go to
// its view, images come only from the module's own resources, and the title of a link shows
// as its tooltip.
//
// A page is one piece of HTML, or the pieces of a long event log (PageSlices.h) set one
// under the other so that they look like the log's one table. Only the pieces on screen are
// held as laid-out documents; the others are kept as their text, and where they stand is
// measured on worker threads. So however long the log, the window lays out no more than a
// screen's worth of rows at a time, and the page holds little more than its text.
//
// The widget hands its work on: where the pieces stand and what shows is the layout's
// (PageLayout.h), the laid-out documents are the cache's (PieceCache.h), and what the user
// does is the input's (PageInput.h).
#include <QAbstractScrollArea>
#include <QPointF>
#include <QString>

#include <string>
#include <utility>

#include "platform/com/ComPtr.h"
#include "visual/pages/DHTMLPageHost.h"
#include "visual/pages/PageInput.h"
#include "visual/pages/PageLayout.h"
#include "visual/pages/PagePieces.h"
#include "visual/pages/PageSlices.h"
#include "visual/pages/PieceCache.h"

class QTextDocument;

namespace vora::visual {

class DHTMLPage final : public QAbstractScrollArea {
  public:
    // Holds a reference on control (the view's object) while the widget lives.
    DHTMLPage(DHTMLPageHost& view, IUnknown* control, QWidget* parent);
    ~DHTMLPage() override;

    // The page becomes html, whole, laid out now at the width it shows with; a page that
    // needs no scroll bar shows none.
    void ShowWhole(const std::string& html);
    // The page becomes the pieces; the scroll position stays where the user left it, once
    // the page is long enough to hold it. Where a worker found the first piece to stand at
    // the page's format is taken as it is.
    void ShowPieces(SlicedPage pieces, PreparedPiece first = {});
    // The format of a page in pieces at the widget's size now, before its time column: what
    // a worker measures a first piece at.
    PieceFormat SlicedFormat() const { return layout_.SlicedFormat(); }
    // The pieces go under the page's last one.
    void AddPieces(SlicedPage pieces) { layout_.AddPieces(std::move(pieces)); }
    void Clear() { ShowWhole(std::string()); }

    // Whether pieces are still to be measured, and whether a build is still to bring more:
    // the page is "building" (kPageBuildingProperty) while either is true, or while pieces
    // on screen wait for their layout.
    bool Measuring() const { return layout_.Measuring(); }
    void SetBuilding(bool building) { layout_.SetBuilding(building); }

    // What the page holds (for tests and tools): its pieces, each as the document it is
    // laid out as on screen, and where that document's top left shows in the viewport.
    size_t PieceCount() const { return pieces_.Count(); }
    const std::string& PieceHtml(size_t i) const { return *pieces_.HtmlOf(i); }
    // How many pieces are held laid out now, and how many characters the window has laid
    // out since the page was made.
    size_t LaidOutCount() const { return cache_.Count(); }
    size_t LaidOutCharacters() const { return cache_.LaidOutCharacters(); }
    QTextDocument* PieceDocumentAt(size_t i);
    QPointF PieceOrigin(size_t i) const { return layout_.PieceOrigin(i); }
    // The page's text, as the text of its pieces one after the other.
    QString ToPlainText();
    // The selected text, read now (PageText.h); a copy reads it over turns to come.
    QString SelectedText() { return input_.SelectedText(); }
    // Whether a copy is still reading the selection.
    bool Copying() const { return input_.Copying(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    DHTMLPageHost& view_;
    ComPtr<IUnknown> control_;

    // In this order: each reads those before it.
    PagePieces pieces_;
    PieceCache cache_;
    PageLayout layout_;
    PageInput input_;
};

}  // namespace vora::visual
