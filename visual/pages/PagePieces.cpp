/*
 * Keeps each piece's HTML and its laid-out geometry, and works out page positions from them only
 * when asked. Add, Invalidate and SetGeometry mark the placement stale, and Top, PieceAt and
 * PieceFrom rebuild tops_ through Place before reading it. Geometry answers for every piece,
 * measured or not, so placement never waits for layout. The lookups by page line rely on tops_
 * rising with the index.
 */
#include "visual/pages/PagePieces.h"

#include <algorithm>
#include <utility>

namespace vora::visual {
namespace {

// One row of the usual font, and the bytes of HTML such a row takes: the measure of a
// piece before any piece of the page was laid out.
constexpr double kRowHeight = 17;
constexpr double kRowBytes = 300;

}  // namespace

// Assigning a fresh object also resets the mutable placement cache and the sample, not just the
// pieces.
void PagePieces::Clear() {
    *this = PagePieces();
}

void PagePieces::Add(std::vector<std::string> pieces) {
    for (std::string& html : pieces) {
        Piece piece;
        // The text is moved once into shared, read-only storage, so HtmlOf hands out the same
        // string to whoever keeps it.
        piece.html = std::make_shared<const std::string>(std::move(html));
        pieces_.push_back(std::move(piece));
        ++unmeasured_;
    }
    placed_ = false;
}

void PagePieces::Invalidate() {
    for (Piece& piece : pieces_) {
        // Only measured pieces turn into estimates. A piece never measured goes on being estimated
        // by its length, so unmeasured_ stays an exact count.
        if (piece.measured) {
            piece.measured = false;
            piece.estimated = true;
            ++unmeasured_;
        }
    }
    // The totals restart so that the height per byte comes only from pieces laid out at the new
    // format; sample_ is kept, so the margins still come from the format before.
    measuredHeight_ = 0;
    measuredBytes_ = 0;
    placed_ = false;
}

void PagePieces::SetGeometry(size_t i, const PieceGeometry& geometry) {
    Piece& piece = pieces_[i];
    // A second report for the same piece is ignored, so the totals count each piece once.
    if (piece.measured)
        return;
    piece.geometry = geometry;
    piece.measured = true;
    piece.estimated = false;
    --unmeasured_;
    measuredHeight_ += geometry.tableBottom - geometry.tableTop;
    measuredBytes_ += double(piece.html->size());
    sample_ = geometry;
    haveSample_ = true;
    placed_ = false;
}

std::vector<size_t> PagePieces::Unmeasured() const {
    std::vector<size_t> list;
    list.reserve(unmeasured_);
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (!pieces_[i].measured)
            list.push_back(i);
    }
    return list;
}

PieceGeometry PagePieces::Geometry(size_t i) const {
    const Piece& piece = pieces_[i];
    // A piece kept from the format before holds its old place; only a piece never measured is
    // estimated.
    if (piece.measured || piece.estimated)
        return piece.geometry;
    const double bytes = double(piece.html->size());
    // Height per byte of HTML from the pieces measured, or one 17-pixel row per 300 bytes before
    // any is. With 15,000 measured bytes 850 pixels high, a 3,000-byte piece gets a 170-pixel
    // table; with none measured it also gets 3,000 × 17 / 300 = 170.
    const double table = measuredBytes_ > 0 ? bytes * measuredHeight_ / measuredBytes_
                                            : bytes * kRowHeight / kRowBytes;
    PieceGeometry estimate;
    // The space above and below the table is borrowed from the sample piece, or is zero without
    // one.
    estimate.tableTop = haveSample_ ? sample_.tableTop : 0;
    estimate.tableBottom = estimate.tableTop + table;
    estimate.height =
        estimate.tableBottom + (haveSample_ ? sample_.height - sample_.tableBottom : 0);
    estimate.width = haveSample_ ? sample_.width : 0;
    return estimate;
}

void PagePieces::Place() const {
    if (placed_)
        return;
    tops_.resize(pieces_.size());
    double top = 0;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const PieceGeometry geometry = Geometry(i);
        if (i > 0) {
            const PieceGeometry before = Geometry(i - 1);
            // Each piece moves down so that its table top sits kSeamOverlap above the previous
            // table's bottom. With piece 0 at 0 and its table bottom at 500, a next piece whose
            // table top is 8 stands at 492 − kSeamOverlap.
            top += before.tableBottom - kSeamOverlap - geometry.tableTop;
        }
        tops_[i] = top;
    }
    placed_ = true;
}

double PagePieces::Top(size_t i) const {
    Place();
    return tops_[i];
}

double PagePieces::Height() const {
    if (pieces_.empty())
        return 0;
    return Bottom(pieces_.size() - 1);
}

double PagePieces::Width() const {
    double widest = 0;
    for (size_t i = 0; i < pieces_.size(); ++i)
        widest = std::max(widest, Geometry(i).width);
    return widest;
}

size_t PagePieces::PieceAt(double y) const {
    Place();
    size_t lo = 0;
    size_t hi = pieces_.size();
    // The first piece whose table begins below y, minus one.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        // Compares table tops, not document tops, so the frame above a table still counts as the
        // piece before.
        if (tops_[mid] + Geometry(mid).tableTop <= y)
            lo = mid + 1;
        else
            hi = mid;
    }
    // A line above the first table, or an empty page, gives piece 0.
    return lo == 0 ? 0 : lo - 1;
}

size_t PagePieces::FirstShown(double y) const {
    if (pieces_.empty())
        return 0;
    const size_t i = PieceAt(y);
    // The piece before still shows at y when its frame runs on past the seam, below y.
    return i > 0 && Bottom(i - 1) > y ? i - 1 : i;
}

size_t PagePieces::PieceFrom(double y) const {
    Place();
    const auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
    // upper_bound finds the first document that begins below y; the one before it is the last at
    // or above y, or 0 when y is above them all.
    return after == tops_.begin() ? 0 : size_t(after - tops_.begin()) - 1;
}

}  // namespace vora::visual
