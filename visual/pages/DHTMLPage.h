#pragma once
// The widget of an HTML view: a read-only rich-text browser that never navigates. Links
// go to its view, images come only from the module's own resources, and the title of a
// link shows as its tooltip.
#include <QTextBrowser>

#include "platform/com/ComPtr.h"
#include "visual/pages/DHTMLPageHost.h"

namespace vora::visual {

class DHTMLPage final : public QTextBrowser {
  public:
    // Holds a reference on control (the view's object) while the widget lives.
    DHTMLPage(DHTMLPageHost& view, IUnknown* control, QWidget* parent);
    ~DHTMLPage() override;

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
    // Shows a title as the text it is: titles carry the recording's own texts.
    bool viewportEvent(QEvent* event) override;

  private:
    DHTMLPageHost& view_;
    ComPtr<IUnknown> control_;
};

}  // namespace vora::visual
