#pragma once
// How the objects of this library recognise each other's nodes behind an interface pointer.
#include <libxml/tree.h>

#include "platform/com/Unknown.h"

namespace vora::xml {

class XmlDocument;

struct IXmlNodeAccess : IUnknown {
    VORA_INTERFACE(IXmlNodeAccess, IUnknown, "{978DB50A-8AD8-4585-BA90-EC316203ED5B}")
    virtual xmlNodePtr NodePtr() = 0;
    virtual XmlDocument* OwnerDocument() = 0;

  protected:
    ~IXmlNodeAccess() = default;
};

}  // namespace vora::xml
