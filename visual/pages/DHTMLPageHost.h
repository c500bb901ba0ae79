#pragma once
// What the HTML page asks of the view it shows: the page knows its view only through this.
#include "platform/com/Unknown.h"

class QUrl;
class QWidget;

namespace vora::visual {

// A dynamic property of the page widget, true while a long page is still being built or
// measured: tools that picture a window wait for it to go false.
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

}  // namespace vora::visual
