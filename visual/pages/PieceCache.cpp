/*
 * Keeps up to kCachedPieces laid-out documents in a list ordered by last use. It also counts the
 * HTML laid out in the current turn, so callers can spread layout across turns with StartTurn and
 * TurnTakes.
 */
#include "visual/pages/PieceCache.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vora::visual {
namespace {

// Enough documents for every piece a screen shows at once (a piece of 50 one-line rows is
// some 830 pixels high), and for a few pieces just scrolled past.
constexpr size_t kCachedPieces = 12;

}  // namespace

PieceCache::PieceCache(PagePieces& pieces) : pieces_(pieces) {}

std::list<PieceCache::Cached>::iterator PieceCache::Find(size_t i) {
    return std::find_if(documents_.begin(), documents_.end(),
                        [i](const Cached& cached) { return cached.index == i; });
}

PieceDocument* PieceCache::Held(size_t i) {
    const auto it = Find(i);
    return it == documents_.end() ? nullptr : it->document.get();
}

PieceDocument* PieceCache::Document(size_t i, const PieceFormat& format) {
    if (const auto it = Find(i); it != documents_.end()) {
        // A hit moves its entry to the front without rebuilding the document, so its pointer stays
        // the same.
        documents_.splice(documents_.begin(), documents_, it);
        return documents_.front().document.get();
    }
    const std::string& html = *pieces_.HtmlOf(i);
    PieceDocumentPtr document(new PieceDocument(html, format));
    // Only a fresh layout spends the turn's budget; a hit is free.
    turnBytes_ += html.size();
    laidOutCharacters_ += size_t(document->characterCount());
    const PieceGeometry geometry = document->Geometry();
    if (!pieces_.Measured(i))
        pieces_.SetGeometry(i, geometry);
    documents_.push_front(Cached{i, std::move(document)});
    if (documents_.size() > kCachedPieces)
        documents_.pop_back();
    return documents_.front().document.get();
}

bool PieceCache::TurnTakes(size_t i) const {
    // With 20,000 bytes already spent, a 14,000-byte piece would bring the total to 34,000, past
    // the 32,768 limit, and is refused.
    return turnBytes_ == 0 || turnBytes_ + pieces_.HtmlOf(i)->size() <= kLayoutBytesPerTurn;
}

}  // namespace vora::visual
