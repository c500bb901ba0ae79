#pragma once
// The tab pages beside the main plot: one tab per page, in the order added, the first page
// shown until the user picks another.
#include <QTabWidget>

namespace vora::visual {

class CTabPageContainer final : public QTabWidget {
  public:
    explicit CTabPageContainer(QWidget* parent = nullptr);

    // Appends a tab; the container owns the page from now on.
    void AddPage(const QString& caption, QWidget* page);
    // Destroys every page and its tab; the next page added is shown first.
    void RemoveAllPages();
};

}  // namespace vora::visual
