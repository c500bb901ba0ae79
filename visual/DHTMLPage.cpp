/*
 * A QTextBrowser that shows a DHTMLView's page and passes its events back to the view. Link clicks
 * go to the view's OnLink, images come from PageImage, and tooltips come from the text under the
 * cursor.
 */
#include "visual/DHTMLPage.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

#include "visual/DHTMLView.h"
#include "visual/ModuleResources.h"
#include "visual/PlainTooltip.h"

namespace vora::visual {

DHTMLPage::DHTMLPage(DHTMLView* view, QWidget* parent) : QTextBrowser(parent), view_(view) {
    // With links not opened, anchorClicked is the only thing a click does, and the browser never
    // navigates away from the rendered page.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    // The pages are set in the system's message-box font.
    document()->setDefaultFont(QApplication::font("QMessageBox"));
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { view_->OnLink(url); });
}

DHTMLPage::~DHTMLPage() {
    // The view drops its pointer to this page and any pending renders.
    view_->OnPageGone(this);
}

QVariant DHTMLPage::loadResource(int type, const QUrl& name) {
    // Only image resources are served; every other type, and an image PageImage does not know,
    // gets an empty QVariant.
    if (type == QTextDocument::ImageResource) {
        QImage image = PageImage(name);
        if (!image.isNull())
            return image;
    }
    return QVariant();
}

bool DHTMLPage::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTextBrowser::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The tooltip is the one set in the character format at the hovered position; with none, any
    // tooltip on show is hidden.
    const QString title = cursorForPosition(help->pos()).charFormat().toolTip();
    if (title.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), PlainTooltip(title), viewport());
    return true;
}

}  // namespace vora::visual
