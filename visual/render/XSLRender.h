#pragma once
// The module's stylesheet holder: one of its own stylesheets (optionally with a second one
// merged in), compiled once per pair for the whole process, and a processor whose
// parameters and start mode its owner sets before each transform. The page, the event
// traces and the event-log printer each hold one.
//
// The stylesheets reach two helper functions in the namespace kXslFunctionsNamespace:
// formatTime(start, t), the local clock time "hh:mm" of an event, and toLocalTime(date),
// a header's start in the local long date-and-time form.
#include <memory>
#include <string>

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/xml/XsltProcessor.h"
#include "visual/render/ModuleResources.h"

namespace vora::visual {

inline constexpr char kXslFunctionsNamespace[] = "urn:vora:visual:functions";

// The event-log page's parameters that ask for a window of its rows (the first "row-limit"
// after the first "row-offset"), and what a page that left rows out after its window
// carries in its head. Recording text cannot forge it: text escapes "<", and attribute
// values escape the quotes.
inline constexpr char kRowLimitParam[] = "row-limit";
inline constexpr char kRowOffsetParam[] = "row-offset";
inline constexpr char kFirstRowsMarker[] = "<meta name=\"vora-page\" content=\"first-rows\">";

class XSLRender {
  public:
    XSLRender() = default;
    ~XSLRender() = default;
    XSLRender(const XSLRender&) = delete;
    XSLRender& operator=(const XSLRender&) = delete;

    // Loads the stylesheet resource `source` (a number, or a value that converts to one),
    // with the resource `source2` merged into it unless that is VT_EMPTY, VT_NULL or
    // VT_ERROR. Paths and URLs are refused: E_FAIL for a string source or for a number that
    // names no stylesheet of the module. baseURL is ignored: the base is the module's own.
    // A later Init replaces the stylesheet and forgets the parameters.
    HRESULT Init(const Variant& source, const Variant& source2, const Bstr& baseURL);

    bool Ready() const { return processor_ != nullptr; }
    // The resource number of the stylesheet loaded last (0 before Init).
    LONG Sheet() const { return sheet_; }
    // The prefix of the module's image addresses, handed to every transform as "base-url".
    std::string BaseUrl() const { return kPageResourceBase; }

    // A parameter as text; E_UNEXPECTED before Init, the conversion's error for a value
    // without text form.
    HRESULT SetParam(const Bstr& name, const Variant& value);
    void SetStartMode(const std::string& mode);

    // E_UNEXPECTED before Init; otherwise the processor's results.
    HRESULT TransformToText(IXMLDOMDocument* input, std::string* out) const;
    HRESULT TransformToDocument(IXMLDOMDocument* input, IXMLDOMDocument** out) const;
    // The text transform of a copy of the input (XmlStepCopy.h), which the run takes, to
    // run on another thread: it holds the parameters and the present UTC offset as well.
    HRESULT PrepareText(xml::XmlDocOwner copy, std::unique_ptr<xml::XsltRun>* out) const;
    // The same over a document's XML text, which the run parses where it runs.
    HRESULT PrepareFromText(std::string xml, std::unique_ptr<xml::XsltRun>* out) const;

    // Transforms run since the last Init.
    unsigned long TransformCount() const;

  private:
    // Takes the present UTC offset for the transform about to run: one offset for all the
    // times of a page, read once per transform, not once per row.
    void TakeUtcOffset() const;

    std::unique_ptr<xml::XsltProcessor> processor_;
    LONG sheet_ = 0;
};

}  // namespace vora::visual
