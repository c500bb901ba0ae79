#include "visual/pages/PageCopy.h"

#include <QTimer>

#include "visual/pages/PageText.h"

namespace vora::visual {
namespace {

// A piece of 50 rows is read in a few milliseconds.
constexpr size_t kPiecesPerTurn = 4;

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
    for (size_t n = 0; n < kPiecesPerTurn && next_ < pieces_.size(); ++n, ++next_) {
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
