#include "visual/pages/DHTMLPage.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

#include "visual/pages/ModuleResources.h"
#include "visual/pages/PlainTooltip.h"

namespace vora::visual {

QTextBrowser* CreateDHTMLPage(DHTMLPageHost& host, IUnknown* control, QWidget* parent) {
    return new DHTMLPage(host, control, parent);
}

DHTMLPage::DHTMLPage(DHTMLPageHost& view, IUnknown* control, QWidget* parent)
    : QTextBrowser(parent), view_(view), control_(control) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    // Nothing on the page is undone: an undo stack would only keep every change of a page
    // built in pieces.
    document()->setUndoRedoEnabled(false);
    // The pages are set in the system's message-box font.
    document()->setDefaultFont(QApplication::font("QMessageBox"));
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { view_.OnLink(url); });
}

DHTMLPage::~DHTMLPage() {
    view_.PageGone(this);
}

void ShowPage(QTextBrowser& page, const QString& html) {
    // The page is laid out as it takes the text, at the width the view has then; a long
    // page that brought its scroll bar up afterwards would be laid out a second time at
    // the narrower width. The scroll bar is up while the text goes in, so a long page is
    // laid out once; a short one lets it go again and is laid out anew, which costs little.
    const Qt::ScrollBarPolicy policy = page.verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAsNeeded)
        page.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page.setHtml(html);
    page.setVerticalScrollBarPolicy(policy);
}

QVariant DHTMLPage::loadResource(int type, const QUrl& name) {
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
    const QString title = cursorForPosition(help->pos()).charFormat().toolTip();
    if (title.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), PlainTooltip(title), viewport());
    return true;
}

}  // namespace vora::visual
