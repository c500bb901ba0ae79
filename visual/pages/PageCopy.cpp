#include "visual/pages/PageCopy.h"

#include <QElapsedTimer>
#include <QTimer>

#include "visual/pages/PageText.h"

namespace vora::visual {
namespace {

// The time a turn reads pieces for (a piece of 50 rows takes a few milliseconds); a turn
// reads one piece at least.
constexpr qint64 kTurnMs = 10;

}  // namespace

PageCopy::PageCopy(QObject* parent, const PageSelection& selection,
                   std::vector<PagePieces::Html> pieces, const PieceFormat& format, bool tabled,
                   std::function<void(const QString&)> done)
    : QObject(parent),
      selection_(selection),
      pieces_(std::move(pieces)),
      format_(format),
      tabled_(tabled),
      done_(std::move(done)) {
    QTimer::singleShot(0, this, [this] { Step(); });
}

void PageCopy::Step() {
    QElapsedTimer turn;
    turn.start();
    for (; next_ < pieces_.size() && turn.elapsed() < kTurnMs; ++next_) {
        PieceDocument document(*pieces_[next_], format_);
        selection_.AppendText(selection_.From().piece + next_, &document, tabled_, &text_);
    }
    if (next_ < pieces_.size()) {
        QTimer::singleShot(0, this, [this] { Step(); });
        return;
    }
    EndText(&text_);
    // The last thing the copy does: done may replace it.
    done_(text_);
}

}  // namespace vora::visual
