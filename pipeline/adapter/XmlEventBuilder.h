#pragma once
// One element of an XML track being built: created by the track, given typed attributes,
// text and children, then inserted at its time. Every failing call throws ComError; an
// element that is never inserted is simply dropped.
#include <string_view>

#include "interfaces/Storage.h"
#include "platform/com/ComPtr.h"
#include "platform/xml/XmlDom.h"

namespace vora::adapter {

class XmlEventBuilder {
  public:
    XmlEventBuilder(ITrackXML& track, std::string_view name);

    // Integers as plain decimal digits with a leading "-" when negative, whatever the
    // process locale.
    XmlEventBuilder& Int(std::string_view name, LONG value);
    XmlEventBuilder& UInt(std::string_view name, ULONG value);
    XmlEventBuilder& Short(std::string_view name, SHORT value);
    XmlEventBuilder& Byte(std::string_view name, BYTE value);
    // Text taken literally; a null string is written as the empty one.
    XmlEventBuilder& Text(std::string_view name, const Bstr& value);
    XmlEventBuilder& SetText(const Bstr& text);
    XmlEventBuilder& Append(const XmlEventBuilder& child);

    IXMLDOMElement& Element() const { return *element_.Get(); }
    // Inserts the element into its track at time (after every element of equal time).
    void AddAt(LONG time);

  private:
    XmlEventBuilder& Integer(std::string_view name, int64_t value);

    ITrackXML& track_;
    ComPtr<IXMLDOMElement> element_;
};

}  // namespace vora::adapter
