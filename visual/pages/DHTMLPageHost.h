#pragma once
// What the HTML page asks of the view it shows, how the view and its page builder hand the
// page a whole text, and how the view makes its page: the view and its page meet only here,
// so neither includes the other.
#include "platform/com/Unknown.h"

class QString;
class QTextBrowser;
class QUrl;
class QWidget;

namespace vora::visual {

// A dynamic property of the page widget, true while a long page is still being built in
// pieces: tools that picture a window wait for it to go false.
inline constexpr char kPageBuildingProperty[] = "vora-page-building";

class DHTMLPageHost {
  public:
    // A link of the page was clicked.
    virtual void OnLink(const QUrl& url) = 0;
    // The page is being destroyed.
    virtual void PageGone(const QWidget* page) = 0;

  protected:
    ~DHTMLPageHost() = default;
};

// Replaces the page by html, laid out once at the width it is shown at.
void ShowPage(QTextBrowser& page, const QString& html);

// The page of host under parent; it holds a reference on control (the view's object) until
// it is gone.
QTextBrowser* CreateDHTMLPage(DHTMLPageHost& host, IUnknown* control, QWidget* parent);

}  // namespace vora::visual
