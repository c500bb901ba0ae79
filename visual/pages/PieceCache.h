#pragma once
// The documents of a page's pieces laid out last, so that the pieces on screen and a few just
// scrolled past are not laid out again, and the layout one turn of the event loop may take.
#include <list>

#include "visual/pages/PagePieces.h"
#include "visual/pages/PageSlices.h"
#include "visual/pages/PieceDocument.h"

namespace vora::visual {

// The HTML the window lays out in one turn of its event loop at most, or one piece where a
// piece is more: two full pieces, some 100 rows, which fill most screens; a taller screen
// gets the rest in the turns after.
inline constexpr size_t kLayoutBytesPerTurn = 2 * kSliceBytes;

class PieceCache {
  public:
    // The pieces are the page's, which outlive the cache.
    explicit PieceCache(PagePieces& pieces);
    PieceCache(const PieceCache&) = delete;
    PieceCache& operator=(const PieceCache&) = delete;

    // The held document of piece i, or nothing; asking does not keep it longer.
    PieceDocument* Held(size_t i);
    // The document of piece i, laid out now at format when it is not held (the page's
    // format: a change of it clears the cache); a piece not yet measured at the format takes
    // the place its layout found.
    PieceDocument* Document(size_t i, const PieceFormat& format);
    // The documents go: the pieces or their format changed.
    void Clear() { documents_.clear(); }

    // How many pieces are held laid out, and how many characters were laid out ever.
    size_t Count() const { return documents_.size(); }
    size_t LaidOutCharacters() const { return laidOutCharacters_; }

    // A new turn of the event loop begins: its layout budget is whole again.
    void StartTurn() { turnBytes_ = 0; }
    // Whether this turn may still lay out piece i: the first piece of a turn always may.
    bool TurnTakes(size_t i) const;

  private:
    struct Cached {
        size_t index;
        PieceDocumentPtr document;
    };
    std::list<Cached>::iterator Find(size_t i);

    PagePieces& pieces_;
    // The most recent first.
    std::list<Cached> documents_;
    size_t turnBytes_ = 0;
    size_t laidOutCharacters_ = 0;
};

}  // namespace vora::visual
