#pragma once
// One stylesheet's transforms: the parameters, the start mode and the extension functions
// of its owner, applied to any input document.
//
// Parameters are always literal strings (quoted for XPath, never evaluated). The start mode
// travels as the top-level parameter named by kXsltModeParam, on which the stylesheet's
// root template dispatches. The input document is never changed: the transform runs over
// a copy. Every run is fenced by the refusing security preferences (XsltSandbox.h); a run
// that reports any error fails as a whole and gives no partial output.
//
// A transform can also be taken away as an XsltRun: the copy of the input and everything
// the processor would apply, made at once, so that the run itself can go on another thread
// while the input changes and the processor is set up anew or destroyed. The copy can also
// be the input's XML text, which the run parses where it runs: taking the text costs the
// caller a fraction of a copied tree.
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xml/XmlDocumentAccess.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/XsltTemplate.h"

namespace vora::xml {

inline constexpr char kXsltModeParam[] = "mode";

// An extension function: its arguments converted to strings as XPath's string() does (a
// node set gives the text of its first node), its result a string. The argument texts live
// only for the call. Exceptions are caught and fail the transform.
using XsltFunction = std::function<std::string(std::span<const std::string_view> args)>;

struct XsltBoundFunction {
    std::string namespaceUri;
    std::string name;
    XsltFunction fn;
};

class XsltProcessor;

// A transform owning all it reads: it may run on any thread (one at a time), and again
// with other parameters over the same copy of the input. The bound functions run on that
// thread too.
class VORA_EXPORT XsltRun {
  public:
    ~XsltRun();
    XsltRun(const XsltRun&) = delete;
    XsltRun& operator=(const XsltRun&) = delete;

    // As XsltProcessor::SetParam and SetStartMode, for the runs from now on.
    void SetParam(const std::string& name, const std::string& value);
    void SetStartMode(const std::string& mode) { mode_ = mode; }
    // As XsltProcessor::TransformToText; error information goes to the running thread.
    HRESULT ToText(std::string* out);
    // As XsltProcessor::TransformToDocument: a document object of its own, which shares
    // nothing with other documents and may be used on the running thread.
    HRESULT ToDocument(IXMLDOMDocument** out);
    // From any thread: a run under way ends at its next call of a bound function (a page
    // calls one for every row), and later runs fail at once, with E_ABORT.
    void Cancel();

  private:
    friend class XsltProcessor;
    XsltRun() = default;
    HRESULT Apply(XmlDocOwner* result);
    // Parses the input's text, once, into the run's own copy.
    HRESULT TakeInput();

    std::shared_ptr<const XsltTemplate> stylesheet_;
    std::vector<std::pair<std::string, std::string>> params_;
    std::string mode_;
    std::vector<XsltBoundFunction> functions_;
    XmlDocOwner input_;
    std::string inputText_;  // until parsed
    std::atomic<bool> canceled_ = false;
};

class VORA_EXPORT XsltProcessor {
  public:
    explicit XsltProcessor(std::shared_ptr<const XsltTemplate> stylesheet);

    // Sets (or replaces) a top-level parameter; kXsltModeParam is taken by the start mode.
    void SetParam(const std::string& name, const std::string& value);
    // The empty mode is the stylesheet's default.
    void SetStartMode(const std::string& mode) { mode_ = mode; }
    // Binds {namespaceUri}name for later transforms; replaces an earlier binding.
    void AddFunction(const std::string& namespaceUri, const std::string& name, XsltFunction fn);

    // The result tree as a new document. E_POINTER for a null argument; E_INVALIDARG for a
    // document of another library; E_FAIL with error information when the transform fails.
    HRESULT TransformToDocument(IXMLDOMDocument* input, IXMLDOMDocument** out) const;
    // The result serialised by the stylesheet's xsl:output (HTML text for method "html").
    HRESULT TransformToText(IXMLDOMDocument* input, std::string* out) const;

    // The transform of input as it is now, to run later (E_POINTER, E_INVALIDARG as above;
    // E_OUTOFMEMORY when the copy cannot be made). Counts as a transform.
    HRESULT Prepare(IXMLDOMDocument* input, std::unique_ptr<XsltRun>* out) const;
    // The same over a copy of the input made already (XmlStepCopy.h), which the run takes.
    HRESULT Prepare(XmlDocOwner input, std::unique_ptr<XsltRun>* out) const;
    // The same over the XML text of a document (as its get_xml gives it), parsed by the run;
    // a text that does not parse fails the run's transforms with E_FAIL.
    HRESULT PrepareFromText(std::string xml, std::unique_ptr<XsltRun>* out) const;

    // How many transforms have run (successful or not), for callers that avoid repeats.
    unsigned long TransformCount() const { return transforms_; }

  private:
    HRESULT Run(IXMLDOMDocument* input, XmlDocOwner* result) const;
    std::unique_ptr<XsltRun> NewRun() const;

    std::shared_ptr<const XsltTemplate> stylesheet_;
    std::vector<std::pair<std::string, std::string>> params_;
    std::string mode_;
    std::vector<XsltBoundFunction> functions_;
    mutable unsigned long transforms_ = 0;
};

}  // namespace vora::xml
