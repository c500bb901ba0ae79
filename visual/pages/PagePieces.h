#pragma once
// The pieces of the page on show and where each stands on it. A piece's place is known
// once it has been laid out at the page's format (on the interface thread for what is on
// screen, on a worker for the rest); until then it is estimated from the pieces laid out,
// by its length, or kept from the format before. The pieces stand one under the other,
// each table kSeamOverlap into the frame of the one before, as the rows of one table.
#include <memory>
#include <string>
#include <vector>

#include "visual/pages/PieceDocument.h"

namespace vora::visual {

class PagePieces {
  public:
    using Html = std::shared_ptr<const std::string>;

    void Clear();
    void Add(std::vector<std::string> pieces);
    size_t Count() const { return pieces_.size(); }
    const Html& HtmlOf(size_t i) const { return pieces_[i].html; }

    // The format changed: every piece is to be laid out again; the places known stand as
    // estimates until then.
    void Invalidate();
    void SetGeometry(size_t i, const PieceGeometry& geometry);
    bool Measured(size_t i) const { return pieces_[i].measured; }
    bool AllMeasured() const { return unmeasured_ == 0; }
    // The pieces still to be laid out, in order.
    std::vector<size_t> Unmeasured() const;

    // Where piece i's document begins on the page.
    double Top(size_t i) const;
    double Bottom(size_t i) const { return Top(i) + Geometry(i).height; }
    // The whole page's height and the width of its widest piece.
    double Height() const;
    double Width() const;
    // The piece that shows page line y: the last whose table begins at or above it.
    size_t PieceAt(double y) const;
    // The first piece that shows anything at or below page line y: the one that shows it,
    // or the one before, whose bottom runs under the next table's top (0 for no pieces).
    size_t FirstShown(double y) const;
    // The last piece whose document begins at or above page line y: what the scroll
    // position is kept in, as the rows of that document do not move within it.
    size_t PieceFrom(double y) const;

  private:
    struct Piece {
        Html html;
        PieceGeometry geometry;
        bool measured = false;
        bool estimated = false;  // geometry holds a place kept from the format before
    };
    PieceGeometry Geometry(size_t i) const;
    void Place() const;

    std::vector<Piece> pieces_;
    size_t unmeasured_ = 0;
    // What the pieces laid out at this format add up to: the measure of the others.
    double measuredHeight_ = 0;
    double measuredBytes_ = 0;
    PieceGeometry sample_;  // a piece laid out at this format, or at one before
    bool haveSample_ = false;
    mutable std::vector<double> tops_;
    mutable bool placed_ = false;
};

}  // namespace vora::visual
