/*
 * Qt tab widget in document mode that owns its pages and deletes them when all are removed.
 */
#include "visual/views/CTabPageContainer.h"

namespace vora::visual {

CTabPageContainer::CTabPageContainer(QWidget* parent) : QTabWidget(parent) {
    setDocumentMode(true);
}

void CTabPageContainer::AddPage(const QString& caption, QWidget* page) {
    addTab(page, caption);
}

void CTabPageContainer::RemoveAllPages() {
    while (count() > 0) {
        QWidget* page = widget(0);
        // removeTab leaves the widget alive, so it is deleted here.
        removeTab(0);
        delete page;
    }
}

}  // namespace vora::visual
