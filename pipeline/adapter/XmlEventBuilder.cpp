/*
 * Builds one XML event element and inserts it into a track. The constructor asks the track for a
 * new element, the chained setters put attributes, text and children on it, and AddAt hands it
 * back to the track at a time. Every COM result goes through Check, so a failure surfaces as an
 * exception rather than a return value.
 */
#include "pipeline/adapter/XmlEventBuilder.h"

#include "pipeline/adapter/ComError.h"
#include "platform/text/NumberFormat.h"

namespace vora::adapter {

XmlEventBuilder::XmlEventBuilder(ITrackXML& track, std::string_view name) : track_(track) {
    ComPtr<IUnknown> created;
    Check(track.CreateEventElement(Bstr(name), &created));
    // A call that succeeds but yields no element is turned into ComError(E_POINTER), so later
    // calls do not start from a null element.
    if (!created)
        throw ComError(E_POINTER);
    Check(created->QueryInterface(&element_));
}

XmlEventBuilder& XmlEventBuilder::Integer(std::string_view name, int64_t value) {
    // Every integer width is widened to int64_t here, so a ULONG such as 4294967295 is written as
    // those digits with no sign.
    Check(element_->setAttributeText(Bstr(name), Bstr(text::FormatInteger(value))));
    return *this;
}

XmlEventBuilder& XmlEventBuilder::Int(std::string_view name, LONG value) {
    return Integer(name, value);
}
XmlEventBuilder& XmlEventBuilder::UInt(std::string_view name, ULONG value) {
    return Integer(name, value);
}
XmlEventBuilder& XmlEventBuilder::Short(std::string_view name, SHORT value) {
    return Integer(name, value);
}
XmlEventBuilder& XmlEventBuilder::Byte(std::string_view name, BYTE value) {
    return Integer(name, value);
}

XmlEventBuilder& XmlEventBuilder::Text(std::string_view name, const Bstr& value) {
    Check(element_->setAttributeText(Bstr(name), Bstr(value.View())));
    return *this;
}

XmlEventBuilder& XmlEventBuilder::SetText(const Bstr& text) {
    Check(element_->put_text(Bstr(text.View())));
    return *this;
}

XmlEventBuilder& XmlEventBuilder::Append(const XmlEventBuilder& child) {
    // The null out argument means the returned node is not kept. The child's element now hangs
    // under this one.
    Check(element_->appendChild(&child.Element(), nullptr));
    return *this;
}

void XmlEventBuilder::AddAt(LONG time) {
    Check(track_.AddEvent(time, element_.Get()));
}

}  // namespace vora::adapter
