#pragma once
// Shows an event-log page piece by piece (PageSlices.h): the first piece becomes the page,
// every later one is appended under it, so that the page looks like its one table: every
// table takes the time column's width of the widest time text met so far (the tables
// already shown widen with it), and sits on the table before it with no gap and no
// doubled line between them.
#include <QString>

#include <deque>
#include <string>
#include <vector>

#include "visual/pages/PageSlices.h"

class QTextBrowser;
class QTextCursor;
class QTextTable;

namespace vora::visual {

class PageAppender {
  public:
    explicit PageAppender(QTextBrowser* page) : page_(page) {}

    // Queues the pieces.
    void Add(SlicedPage pieces);
    // Shows the next queued pieces (the first alone, then as many as fit a turn); false
    // when none was queued.
    bool ShowNext();
    bool Queued() const { return !queue_.empty(); }
    // Whether the first piece is on the page.
    bool Started() const { return started_; }

  private:
    void Widen();
    void Append(QTextCursor& end, const std::string& html);

    // A page of 15,000 blocks (5,000 rows) takes in two pieces per turn, of 30,000 three...
    static constexpr size_t kBlocksPerExtraPiece = 15000;
    static constexpr size_t kMostPiecesPerTurn = 64;

    QTextBrowser* page_;
    std::deque<std::string> queue_;
    bool started_ = false;
    // The widest time text of the pieces queued so far, and of those the time column fits.
    QString widest_;
    double widestShown_ = 0;
    double timeColumn_ = 0;
};

// The width of the table's first column as laid out (0 for a table without two columns).
double FirstColumnWidth(QTextTable* table);

}  // namespace vora::visual
