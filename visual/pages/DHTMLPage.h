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
#include <QAbstractScrollArea>
#include <QPointer>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/ComPtr.h"
#include "visual/pages/DHTMLPageHost.h"
#include "visual/pages/PageCopy.h"
#include "visual/pages/PagePieces.h"
#include "visual/pages/PageSelection.h"
#include "visual/pages/PageSlices.h"
#include "visual/pages/PieceMeasurer.h"

class QHelpEvent;
class QTextCursor;
class QTextDocument;

namespace vora::visual {

// The HTML the window lays out in one turn of its event loop at most, or one piece where a
// piece is more: two full pieces, some 100 rows, which fill most screens; a taller screen
// gets the rest in the turns after.
inline constexpr size_t kLayoutBytesPerTurn = 2 * kSliceBytes;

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
    PieceFormat SlicedFormat() const;
    // The pieces go under the page's last one.
    void AddPieces(SlicedPage pieces);
    void Clear() { ShowWhole(std::string()); }

    // Whether pieces are still to be measured, and whether a build is still to bring more:
    // the page is "building" (kPageBuildingProperty) while either is true, or while pieces
    // on screen wait for their layout.
    bool Measuring() const { return !pieces_.AllMeasured(); }
    void SetBuilding(bool building);

    // What the page holds (for tests and tools): its pieces, each as the document it is
    // laid out as on screen, and where that document's top left shows in the viewport.
    size_t PieceCount() const { return pieces_.Count(); }
    const std::string& PieceHtml(size_t i) const { return *pieces_.HtmlOf(i); }
    // How many pieces are held laid out now, and how many characters the window has laid
    // out since the page was made.
    size_t LaidOutCount() const { return cache_.size(); }
    size_t LaidOutCharacters() const { return laidOutCharacters_; }
    QTextDocument* PieceDocumentAt(size_t i);
    QPointF PieceOrigin(size_t i) const;
    // The page's text, as the text of its pieces one after the other.
    QString ToPlainText();
    // The selected text, read now (PageText.h); a copy reads it over turns to come.
    QString SelectedText();
    // Whether a copy is still reading the selection.
    bool Copying() const { return copy_ != nullptr; }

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
    struct Cached {
        size_t index;
        PieceDocumentPtr document;
    };

    void Reset(bool sliced);
    PieceFormat FormatNow() const;
    void SetFormat(const PieceFormat& format);
    void UpdateTimeColumn();
    // The held document of piece i, or the end of the list.
    std::list<Cached>::iterator Cache(size_t i);
    PieceDocument* Document(size_t i);
    void LayOutVisible();
    void Relayout();
    void OnScrolled(int value);
    void UpdateBuildingProperty();
    void FitShortPage();
    // Whether pieces on screen wait for a later turn's layout: the page is "building".
    void SetScreenPending(bool pending);
    // The piece and document point under a viewport point.
    size_t PieceUnder(QPoint point, QPointF* inPiece);
    QString AnchorAt(QPoint point);
    bool PlaceAt(QPoint point, PagePlace* place);
    void ShowToolTip(const QHelpEvent& help);
    bool FocusLink(bool next);
    void ShowPlace(const PagePlace& place);
    void SelectAll();
    void CopySelection();

    DHTMLPageHost& view_;
    ComPtr<IUnknown> control_;

    PagePieces pieces_;
    bool sliced_ = false;
    PieceFormat format_;
    // The time column of a sliced page: the widest time text met and its font.
    QString widestTime_;
    QString columnTime_;  // the widest time text the format's time column was made for
    TimeColumn timeColumn_;
    // The documents of the pieces laid out last, the most recent first.
    std::list<Cached> cache_;
    // The HTML laid out in this turn of the event loop, and the characters laid out ever.
    size_t turnBytes_ = 0;
    bool screenPending_ = false;
    size_t laidOutCharacters_ = 0;

    // The scroll position as the user left it: a piece and a distance into it, so that
    // pieces measured above do not move what is on screen.
    size_t anchorPiece_ = 0;
    double anchorOffset_ = 0;
    bool settingScroll_ = false;

    // After the pieces and the format it reads.
    PieceMeasurer measurer_;
    bool building_ = false;

    // Mouse state: a press on a link, and a drag that selects.
    QString pressedAnchor_;
    QPoint pressedAt_;
    bool selecting_ = false;
    // The selection, or the link that Tab put the focus on (Enter follows it).
    PageSelection selection_;
    QPointer<PageCopy> copy_;
};

}  // namespace vora::visual
