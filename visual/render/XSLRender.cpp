/*
 * Turns variant stylesheet sources into resource numbers and compiles each pair once into a shared
 * template cache. The template is wrapped in a processor that carries the toLocalTime helper and
 * the base-url parameter. Each transform or prepared run first registers formatTime again with the
 * current UTC offset, then hands off to the processor. Before a successful Init the other methods
 * return E_UNEXPECTED, return 0, or do nothing.
 */
#include "visual/render/XSLRender.h"

#include <map>
#include <utility>

#include "platform/time/LocalTime.h"
#include "platform/xml/XmlDom.h"
#include "visual/render/ModuleResources.h"
#include "visual/render/PageTime.h"

namespace vora::visual {
namespace {

using xml::XsltTemplate;

// A stylesheet source: a resource number. A string would be a path or URL, which the
// module never loads.
bool ResourceNumber(const Variant& source, LONG* id) {
    // Strings, by value or by reference, are refused before any conversion, so a numeric text such
    // as "12" never passes as a number.
    if (source.vt() == VT_BSTR || (source.vt() == (VT_BSTR | VT_BYREF)))
        return false;
    Variant n;
    // Any other type that converts to a 32-bit integer is accepted: a double 12.0 becomes 12.
    if (FAILED(Variant::ChangeType(&n, source, 0, VT_I4)))
        return false;
    *id = n.lVal();
    return true;
}

// VT_ERROR counts as omitted, which is how a left-out optional COM argument arrives.
bool Omitted(const Variant& v) {
    return v.vt() == VT_EMPTY || v.vt() == VT_NULL || v.vt() == VT_ERROR;
}

HRESULT LoadSheet(LONG id, ComPtr<IXMLDOMDocument>& doc) {
    std::optional<std::string> text = StylesheetText(id);
    // Numbers that StylesheetText does not know fail here with E_FAIL, before any parsing.
    if (!text)
        return E_FAIL;
    if (HRESULT hr = CreateXmlDocument(&doc); FAILED(hr))
        return hr;
    VARIANT_BOOL ok = VARIANT_FALSE;
    doc->loadXML(Bstr(std::move(*text)), &ok);
    // A parse failure is reported only through ok, so it is mapped to E_FAIL.
    return ok == VARIANT_TRUE ? S_OK : E_FAIL;
}

// Each pair of resources is compiled once for the process; the compiled form is read-only
// while transforms run.
HRESULT CompiledPair(LONG first, std::optional<LONG> second,
                     std::shared_ptr<const XsltTemplate>* out) {
    static std::map<std::pair<LONG, LONG>, std::shared_ptr<const XsltTemplate>> cache;
    // A missing second sheet is keyed as 0, so sheet 5 alone is stored under (5, 0).
    const std::pair<LONG, LONG> key{first, second.value_or(0)};
    if (auto it = cache.find(key); it != cache.end()) {
        *out = it->second;
        return S_OK;
    }
    ComPtr<IXMLDOMDocument> sheet, merged;
    // merged stays null when there is no second sheet, and Compile receives that null.
    if (FAILED(LoadSheet(first, sheet)) || (second && FAILED(LoadSheet(*second, merged))))
        return E_FAIL;
    if (HRESULT hr = XsltTemplate::Compile(sheet.Get(), merged.Get(), out); FAILED(hr))
        return hr;
    // Only successful compiles are cached; a failed pair is tried again at the next Init.
    cache.emplace(key, *out);
    return S_OK;
}

}  // namespace

HRESULT XSLRender::Init(const Variant& source, const Variant& source2, const Bstr& baseURL) {
    // Cleared first, so a failed Init leaves Ready false and Sheet 0 rather than the previous
    // stylesheet.
    processor_.reset();
    sheet_ = 0;
    LONG first = 0, second = 0;
    if (!ResourceNumber(source, &first))
        return E_FAIL;
    const bool merge = !Omitted(source2);
    // A second source that is present but not a number fails the whole Init.
    if (merge && !ResourceNumber(source2, &second))
        return E_FAIL;
    std::shared_ptr<const XsltTemplate> compiled;
    if (HRESULT hr = CompiledPair(first, merge ? std::optional(second) : std::nullopt, &compiled);
        FAILED(hr))
        return hr;
    auto processor = std::make_unique<xml::XsltProcessor>(std::move(compiled));
    processor->AddFunction(kXslFunctionsNamespace, "toLocalTime",
                           [](std::span<const std::string_view> args) {
                               // toLocalTime needs exactly one argument; any other count yields
                               // the empty text.
                               return args.size() == 1 ? FormatLocalStart(args[0]) : std::string();
                           });
    // The new processor starts with no earlier parameters, so base-url is the only one set at
    // Init.
    processor->SetParam("base-url", kPageResourceBase);
    processor_ = std::move(processor);
    sheet_ = first;
    return S_OK;
}

HRESULT XSLRender::SetParam(const Bstr& name, const Variant& value) {
    if (!processor_)
        return E_UNEXPECTED;
    if (name.IsEmpty())
        return E_INVALIDARG;
    Variant text;
    // Every value is handed over in its text form: an integer 20 arrives as "20".
    if (HRESULT hr = Variant::ChangeType(&text, value, 0, VT_BSTR); FAILED(hr))
        return hr;
    processor_->SetParam(name.Str(), text.bstrVal().Str());
    return S_OK;
}

void XSLRender::SetStartMode(const std::string& mode) {
    if (processor_)
        processor_->SetStartMode(mode);
}

void XSLRender::TakeUtcOffset() const {
    // The offset travels in the function itself: a run taken away keeps the one it began with.
    const int32_t offset = datetime::CurrentUtcOffsetMinutes();
    processor_->AddFunction(
        kXslFunctionsNamespace, "formatTime", [offset](std::span<const std::string_view> args) {
            // formatTime needs exactly two arguments; any other count yields the empty text.
            return args.size() == 2 ? FormatEventClock(args[0], args[1], offset) : std::string();
        });
}

HRESULT XSLRender::TransformToText(IXMLDOMDocument* input, std::string* out) const {
    if (!processor_)
        return E_UNEXPECTED;
    TakeUtcOffset();
    return processor_->TransformToText(input, out);
}

HRESULT XSLRender::TransformToDocument(IXMLDOMDocument* input, IXMLDOMDocument** out) const {
    if (!processor_)
        return E_UNEXPECTED;
    TakeUtcOffset();
    return processor_->TransformToDocument(input, out);
}

HRESULT XSLRender::PrepareText(xml::XmlDocOwner copy, std::unique_ptr<xml::XsltRun>* out) const {
    if (!processor_)
        return E_UNEXPECTED;
    TakeUtcOffset();
    // The copy is moved into the run, which keeps it for the thread that runs it.
    return processor_->Prepare(std::move(copy), out);
}

HRESULT XSLRender::PrepareFromText(std::string xml, std::unique_ptr<xml::XsltRun>* out) const {
    if (!processor_)
        return E_UNEXPECTED;
    TakeUtcOffset();
    return processor_->PrepareFromText(std::move(xml), out);
}

// Gives 0 before a successful Init rather than an error.
unsigned long XSLRender::TransformCount() const {
    return processor_ ? processor_->TransformCount() : 0;
}

}  // namespace vora::visual
