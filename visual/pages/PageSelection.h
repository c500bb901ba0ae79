#pragma once
// The selection of a page in pieces (DHTMLPage.h), and the link that Tab put the focus on,
// shown selected. As in one table, a selection from a cell to a cell takes the cells of the
// rows between, in the columns between; each piece it runs through takes those of its rows.
#include <QString>
#include <QTextCursor>

#include <vector>

class QTextDocument;

namespace vora::visual {

// A place on a page: a piece, a text position in its document, and the table column it is
// in (-1 outside the table).
struct PagePlace {
    size_t piece = 0;
    int position = 0;
    int column = -1;
    bool operator<(const PagePlace& o) const {
        return piece < o.piece || (piece == o.piece && position < o.position);
    }
    bool operator==(const PagePlace& o) const { return piece == o.piece && position == o.position; }
};

class PageSelection {
  public:
    bool Active() const { return active_; }
    void Clear();
    // A selection that begins at place and holds nothing yet.
    void Start(const PagePlace& place);
    // The end goes to place; false when that changes nothing.
    bool MoveTo(const PagePlace& place);
    // The selection from one place to the other; link names the link in focus, if any.
    void Set(const PagePlace& from, const PagePlace& to, const QString& link = QString());

    PagePlace From() const { return std::min(start_, end_); }
    PagePlace To() const { return std::max(start_, end_); }
    bool Holds(size_t piece) const {
        return active_ && From().piece <= piece && piece <= To().piece;
    }
    const QString& FocusedLink() const { return link_; }

    // The selection's part in a piece's document (tabled: a piece of a page in pieces).
    QTextCursor In(size_t piece, QTextDocument* document, bool tabled) const;
    // Adds that part's text to text (PageText.h): the rows of the pieces as the rows of
    // one table.
    void AppendText(size_t piece, QTextDocument* document, bool tabled, QString* text) const;

  private:
    PagePlace start_;
    PagePlace end_;
    bool active_ = false;
    QString link_;
};

// A link of a document: the run of text that carries it.
struct PageLink {
    int begin;
    int end;
    QString href;
};

// The links of a document in order.
std::vector<PageLink> LinksOf(QTextDocument* document);

}  // namespace vora::visual
