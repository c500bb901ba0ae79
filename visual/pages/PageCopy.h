#pragma once
// A copy of a page's selection, read piece by piece from the pieces' text a few pieces a
// turn of the event loop: a copy of a whole long log never holds the window up, and the
// clipboard gets the text when the last piece is read. The copy reads its own references
// to the pieces' texts, so the page may change meanwhile; a copy is replaced by the next.
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "visual/pages/PagePieces.h"
#include "visual/pages/PageSelection.h"
#include "visual/pages/PieceDocument.h"

namespace vora::visual {

class PageCopy final : public QObject {
  public:
    // pieces are the selection's, from its first piece on; done gets the text.
    PageCopy(QObject* parent, const PageSelection& selection, std::vector<PagePieces::Html> pieces,
             const PieceFormat& format, bool tabled, std::function<void(const QString&)> done);

  private:
    void Step();

    PageSelection selection_;
    std::vector<PagePieces::Html> pieces_;
    PieceFormat format_;
    bool tabled_;
    std::function<void(const QString&)> done_;
    size_t next_ = 0;
    QString text_;
};

}  // namespace vora::visual
