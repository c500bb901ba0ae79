// Typed values of the node objects: the data-type attribute and the "dateTime" text form.
#include <cstdio>

#include <optional>
#include <string>
#include "platform/xml/XmlChanges.h"

#include "platform/com/Variant.h"
#include "platform/time/OleDate.h"
#include "platform/xml/NodeOps.h"

namespace vora::xml::ops {
namespace {

// The one data type that put_dataType accepts and the only type whose text GetTypedValue and
// PutTypedValue convert.
constexpr char kDateTime[] = "dateTime";

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// The attribute is matched by namespace URI and local name, not by prefix, so a document that
// binds another prefix to the data-type URI still counts as typed. An attribute without a
// namespace never matches.
bool IsDataTypeAttribute(xmlAttrPtr a) {
    return a->ns && a->ns->href && xmlStrEqual(a->ns->href, X(kXmlDataTypeNamespace)) &&
           xmlStrEqual(a->name, X(kXmlDataTypePrefix));
}

// The node's data type ("" when untyped).
std::string DataTypeOf(xmlNodePtr node) {
    // Only elements carry a type; text, attribute and other nodes always read as untyped.
    if (node->type != XML_ELEMENT_NODE)
        return {};
    // The first data-type attribute found decides; its value is read through GetText like any
    // attribute text.
    for (xmlAttrPtr a = node->properties; a; a = a->next) {
        if (!IsDataTypeAttribute(a))
            continue;
        Bstr type;
        GetText(reinterpret_cast<xmlNodePtr>(a), &type);
        return type.Str();
    }
    return {};
}

// The data-type namespace as declared on the element itself, declared there if need be.
xmlNsPtr OwnDataTypeNamespace(xmlNodePtr element) {
    // Only declarations on the element itself are searched, not those inherited from ancestors, so
    // the attribute written by PutDataType always has its declaration on the same element.
    for (xmlNsPtr ns = element->nsDef; ns; ns = ns->next) {
        if (ns->href && xmlStrEqual(ns->href, X(kXmlDataTypeNamespace)))
            return ns;
    }
    // Null when the element already binds the prefix to something else.
    return xmlNewNs(element, X(kXmlDataTypeNamespace), X(kXmlDataTypePrefix));
}

// Each field is zero-padded to its width (a year of 5 becomes "0005"), and 64 bytes hold even the
// largest WORD values. wMilliseconds is not written, so any fraction of a second is dropped.
std::string FormatIsoDateTime(const SYSTEMTIME& st) {
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute, st.wSecond);
    return text;
}

// "YYYY-MM-DDThh:mm:ss" with an optional fraction of a second (ignored); no zone.
std::optional<DATE> ParseIsoDateTime(const std::string& text) {
    // Reads exactly n decimal digits starting at index at, failing when they run past the end or
    // hit a non-digit. The value is accumulated as unsigned and then cut to WORD.
    auto digits = [&](size_t at, size_t n, WORD* out) {
        if (at + n > text.size())
            return false;
        unsigned v = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            v = v * 10 + static_cast<unsigned>(text[i] - '0');
        }
        *out = static_cast<WORD>(v);
        return true;
    };
    SYSTEMTIME st;
    // The length check comes first so that the fixed indexes 4 to 18 are in range. Month, day and
    // time ranges are not checked here: a value such as month 13 fails in SystemTimeToVariantTime
    // instead.
    if (text.size() < 19 || !digits(0, 4, &st.wYear) || text[4] != '-' ||
        !digits(5, 2, &st.wMonth) || text[7] != '-' || !digits(8, 2, &st.wDay) || text[10] != 'T' ||
        !digits(11, 2, &st.wHour) || text[13] != ':' || !digits(14, 2, &st.wMinute) ||
        text[16] != ':' || !digits(17, 2, &st.wSecond)) {
        return std::nullopt;
    }
    // Anything after the seconds must be '.' followed only by digits, so a trailing "Z" or a
    // "+01:00" zone makes the whole text fail.
    if (text.size() > 19) {
        WORD ignored;
        if (text[19] != '.' || !digits(20, text.size() - 20, &ignored))
            return std::nullopt;
    }
    DATE d = 0;
    if (!SystemTimeToVariantTime(&st, &d))
        return std::nullopt;
    return d;
}

}  // namespace

// Empty and null values are handled before the conversion so that both give the empty text. A null
// BSTR coming back from the conversion is also mapped to the empty string.
HRESULT TextOfVariant(const Variant& value, Bstr* text) {
    if (value.vt() == VT_EMPTY || value.vt() == VT_NULL) {
        *text = Bstr::Empty();
        return S_OK;
    }
    Variant converted;
    HRESULT hr = Variant::ChangeType(&converted, value, 0, VT_BSTR);
    if (FAILED(hr))
        return hr;
    *text = converted.bstrVal().IsNull() ? Bstr::Empty() : converted.bstrVal();
    return S_OK;
}

HRESULT GetDataType(xmlNodePtr node, Variant* type) {
    if (!type)
        return E_POINTER;
    // An untyped node yields VT_NULL with S_FALSE, following the interface rule for a getter with
    // nothing to give.
    std::string t = DataTypeOf(node);
    if (t.empty()) {
        *type = Variant::Null();
        return S_FALSE;
    }
    *type = Variant(std::move(t));
    return S_OK;
}

HRESULT PutDataType(xmlNodePtr node, const Bstr& type) {
    // The change is counted before any check, so a rejected call also raises the change count.
    NoteXmlChange();
    if (node->type != XML_ELEMENT_NODE || type.View() != kDateTime)
        return E_FAIL;
    // This is null when the element already binds "dt" to another URI, and the call then fails
    // without changing anything.
    xmlNsPtr ns = OwnDataTypeNamespace(node);
    if (!ns)
        return E_FAIL;
    // xmlSetNsProp replaces an existing dt:dt in that namespace rather than adding a second one. A
    // null result is reported as out of memory.
    return xmlSetNsProp(node, ns, X(kXmlDataTypePrefix), X(kDateTime)) ? S_OK : E_OUTOFMEMORY;
}

HRESULT GetTypedValue(xmlNodePtr node, Variant* value) {
    if (!value)
        return E_POINTER;
    Bstr text;
    // The text is read first, so a read failure is returned even for a typed node. For an untyped
    // node the text is returned unchanged as VT_BSTR.
    HRESULT hr = GetText(node, &text);
    if (FAILED(hr))
        return hr;
    if (DataTypeOf(node) != kDateTime) {
        *value = Variant(std::move(text));
        return S_OK;
    }
    std::optional<DATE> d = ParseIsoDateTime(text.Str());
    if (!d)
        return DISP_E_TYPEMISMATCH;
    *value = Variant::Date(*d);
    return S_OK;
}

HRESULT PutTypedValue(XmlDocument& doc, xmlNodePtr node, const Variant& value) {
    Bstr text;
    // For dateTime the value goes through VT_DATE and SYSTEMTIME and is then formatted, so a
    // string value is parsed by ChangeType's rules and any fraction of a second is lost. A date
    // outside SYSTEMTIME's range gives DISP_E_OVERFLOW.
    if (DataTypeOf(node) == kDateTime) {
        Variant date;
        HRESULT hr = Variant::ChangeType(&date, value, 0, VT_DATE);
        if (FAILED(hr))
            return hr;
        SYSTEMTIME st;
        if (!VariantTimeToSystemTime(date.date(), &st))
            return DISP_E_OVERFLOW;
        text = Bstr(FormatIsoDateTime(st));
    } else {
        HRESULT hr = TextOfVariant(value, &text);
        if (FAILED(hr))
            return hr;
    }
    // Both branches end here, so the typed and untyped paths store their text the same way.
    return PutText(doc, node, text);
}

}  // namespace vora::xml::ops
