#pragma once
// The copy of a log that a page's build reads (PageBuild.h), made on the window's thread a
// slice at a time, a few milliseconds a turn of its event loop (XmlStepCopy.h): a log of
// 60,000 entries takes half a second to copy, which the window never stands still for.
#include <QObject>

#include <functional>
#include <memory>

#include "platform/xml/XmlStepCopy.h"

namespace vora::visual {

class PageLogCopy final : public QObject {
  public:
    // done gets the whole copy, or nothing when it could not be made; it may destroy the
    // copy's object.
    PageLogCopy(QObject* parent, std::unique_ptr<xml::XmlStepCopy> copy,
                std::function<void(xml::XmlDocOwner)> done);

  private:
    void Step();

    std::unique_ptr<xml::XmlStepCopy> copy_;
    std::function<void(xml::XmlDocOwner)> done_;
};

}  // namespace vora::visual
