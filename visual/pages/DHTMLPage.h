#pragma once
// The widget of an HTML view: a read-only rich-text browser that never navigates. Links
// go to its view, images come only from the module's own resources, and the title of a
// link shows as its tooltip.
#include <QTextBrowser>

#include "platform/com/ComPtr.h"

namespace vora::visual {

class DHTMLView;

// A dynamic property of the page widget, true while a long page is still being built in
// pieces: tools that picture a window wait for it to go false.
inline constexpr char kPageBuildingProperty[] = "vora-page-building";

class DHTMLPage final : public QTextBrowser {
  public:
    // Holds a reference on the view while the widget lives.
    DHTMLPage(DHTMLView* view, QWidget* parent);
    ~DHTMLPage() override;

    // Replaces the page by html, laid out once at the width it is shown at.
    void ShowPage(const QString& html);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
    // Shows a title as the text it is: titles carry the recording's own texts.
    bool viewportEvent(QEvent* event) override;

  private:
    ComPtr<DHTMLView> view_;
};

}  // namespace vora::visual
