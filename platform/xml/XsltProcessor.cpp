#include "platform/xml/XsltProcessor.h"

#include <array>

#include <libxml/parser.h>
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltutils.h>

#include "platform/xml/XmlDocumentAccess.h"
#include "platform/xml/XsltSandbox.h"

namespace vora::xml {
namespace {

using Functions = std::vector<XsltBoundFunction>;

// Points into the XsltRun being applied. It lives on Apply's stack, so it is valid only while
// xsltApplyStylesheetUser runs.
struct RunState {
    const Functions* functions;
    XsltErrorCollector* errors;
    const std::atomic<bool>* canceled;
};

// A null libxml2 name equals only the empty string, so a function bound with an empty namespace
// URI matches a call that has no namespace.
bool Same(const std::string& s, const xmlChar* x) {
    return x ? s == reinterpret_cast<const char*>(x) : s.empty();
}

struct XmlTextFree {
    void operator()(xmlChar* s) const { xmlFree(s); }
};
using XmlText = std::unique_ptr<xmlChar, XmlTextFree>;

// The texts of a call's arguments, popped from the XPath stack: a page calls a function for
// every row, so up to four arguments are held without a heap allocation of their own.
class CallArguments {
  public:
    // Above four arguments both arrays move to vectors sized once here; their data pointers stay
    // fixed because the vectors never grow again.
    explicit CallArguments(size_t n) : n_(n) {
        if (n > kInline) {
            moreTexts_.resize(n);
            moreViews_.resize(n);
            texts_ = moreTexts_.data();
            views_ = moreViews_.data();
        }
    }
    // Copying is refused because texts_ and views_ may point into this object's own inline arrays.
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;

    // False when XPath reported an error while converting an argument.
    bool Pop(xmlXPathParserContextPtr ctxt) {
        // XPath pushes arguments in order, so the last is on top: for f(a, b, c) the first pop
        // fills slot 2 and the last fills slot 0.
        for (size_t i = n_; i-- > 0;) {
            texts_[i].reset(xmlXPathPopString(ctxt));
            // The error stays set in the parser context, and the caller returns without pushing a
            // result.
            if (ctxt->error != XPATH_EXPRESSION_OK)
                return false;
            // A null string becomes the empty view, so a bound function never sees null data.
            views_[i] = texts_[i] ? reinterpret_cast<const char*>(texts_[i].get()) : "";
        }
        return true;
    }
    // The views point into texts_, which are freed when this object is destroyed at the end of
    // CallFunction.
    std::span<const std::string_view> Views() const { return {views_, n_}; }

  private:
    static constexpr size_t kInline = 4;
    size_t n_;
    std::array<XmlText, kInline> inlineTexts_;
    std::array<std::string_view, kInline> inlineViews_{};
    std::vector<XmlText> moreTexts_;
    std::vector<std::string_view> moreViews_;
    XmlText* texts_ = inlineTexts_.data();
    std::string_view* views_ = inlineViews_.data();
};

// libxslt's C callback for every bound function; finds the C++ function by its name.
void CallFunction(xmlXPathParserContextPtr ctxt, int nargs) {
    // The run's state travels in the transform context's _private field, which Apply sets.
    xsltTransformContextPtr tctxt = xsltXPathGetTransformContext(ctxt);
    auto* state = tctxt ? static_cast<RunState*>(tctxt->_private) : nullptr;
    if (!state || nargs < 0) {
        xmlXPathSetError(ctxt, XPATH_UNKNOWN_FUNC_ERROR);
        return;
    }
    // A canceled run ends at its next call of a bound function.
    if (state->canceled && state->canceled->load()) {
        state->errors->Add("The transform was canceled.");
        // The stopped state ends the transform, and Apply's state check then fails the run even if
        // a result came back.
        tctxt->state = XSLT_STATE_STOPPED;
        xmlXPathSetError(ctxt, XPATH_EXPR_ERROR);
        return;
    }
    const XsltBoundFunction* bound = nullptr;
    // A linear search by local name and namespace URI; AddFunction keeps each pair unique.
    for (const XsltBoundFunction& f : *state->functions) {
        if (Same(f.name, ctxt->context->function) &&
            Same(f.namespaceUri, ctxt->context->functionURI)) {
            bound = &f;
            break;
        }
    }
    if (!bound) {
        xmlXPathSetError(ctxt, XPATH_UNKNOWN_FUNC_ERROR);
        return;
    }
    // nargs was checked to be non-negative above, so this cast cannot wrap.
    CallArguments args(static_cast<size_t>(nargs));
    if (!args.Pop(ctxt))
        return;
    std::string result;
    // No exception may leave this C callback, so every kind is caught, recorded with the
    // function's name and turned into an XPath error.
    try {
        result = bound->fn(args.Views());
    } catch (const std::exception& e) {
        state->errors->Add(bound->name + ": " + e.what());
        xmlXPathSetError(ctxt, XPATH_EXPR_ERROR);
        return;
    } catch (...) {
        state->errors->Add(bound->name + " failed");
        xmlXPathSetError(ctxt, XPATH_EXPR_ERROR);
        return;
    }
    // The result goes back to XPath as a string value.
    valuePush(ctxt, xmlXPathNewString(reinterpret_cast<const xmlChar*>(result.c_str())));
}

struct ContextFree {
    void operator()(xsltTransformContextPtr c) const { xsltFreeTransformContext(c); }
};

// Replaces the value of an existing name in place or appends a new pair, so parameters keep the
// order in which their names were first set.
void SetNamedValue(std::vector<std::pair<std::string, std::string>>& params,
                   const std::string& name, const std::string& value) {
    for (auto& [n, v] : params) {
        if (n == name) {
            v = value;
            return;
        }
    }
    params.emplace_back(name, value);
}

// The result as the stylesheet's xsl:output writes it.
HRESULT Serialize(xmlDocPtr result, xsltStylesheetPtr style, std::string* out) {
    xmlChar* text = nullptr;
    int length = 0;
    // xsltSaveResultToString follows the stylesheet's xsl:output settings; a null text with
    // success leaves out as it was.
    if (xsltSaveResultToString(&text, &length, result, style) != 0)
        return ReportXsltError("The result could not be written.");
    if (text)
        out->assign(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    xmlFree(text);
    return S_OK;
}

}  // namespace

// A null stylesheet is accepted here; every Prepare then returns E_UNEXPECTED.
XsltProcessor::XsltProcessor(std::shared_ptr<const XsltTemplate> stylesheet)
    : stylesheet_(std::move(stylesheet)) {}

void XsltProcessor::SetParam(const std::string& name, const std::string& value) {
    SetNamedValue(params_, name, value);
}

void XsltProcessor::AddFunction(const std::string& namespaceUri, const std::string& name,
                                XsltFunction fn) {
    // Rebinding keeps the entry's place in the list and only swaps its function.
    for (XsltBoundFunction& f : functions_) {
        if (f.namespaceUri == namespaceUri && f.name == name) {
            f.fn = std::move(fn);
            return;
        }
    }
    functions_.push_back({namespaceUri, name, std::move(fn)});
}

HRESULT XsltProcessor::Prepare(IXMLDOMDocument* input, std::unique_ptr<XsltRun>* out) const {
    if (!input || !out)
        return E_POINTER;
    out->reset();
    xmlDocPtr source = XmlDocOf(input);
    if (!source)
        return E_INVALIDARG;
    // Checked before the copy, so a missing stylesheet neither copies nor counts.
    if (!stylesheet_)
        return E_UNEXPECTED;
    // libxslt may change its input (stripped whitespace, cached document order), and the
    // caller's document may change while the run waits.
    XmlDocOwner copy(xmlCopyDoc(source, 1));
    // A failed copy still counts as one transform; on success the overload below counts it
    // instead, so each call counts once.
    if (!copy) {
        ++transforms_;
        return E_OUTOFMEMORY;
    }
    return Prepare(std::move(copy), out);
}

HRESULT XsltProcessor::Prepare(XmlDocOwner input, std::unique_ptr<XsltRun>* out) const {
    if (!out)
        return E_POINTER;
    out->reset();
    if (!input)
        return E_INVALIDARG;
    if (!stylesheet_)
        return E_UNEXPECTED;
    // Counted when the run is made, whether or not it is ever applied.
    ++transforms_;
    std::unique_ptr<XsltRun> run = NewRun();
    run->input_ = std::move(input);
    *out = std::move(run);
    return S_OK;
}

HRESULT XsltProcessor::PrepareFromText(std::string xml, std::unique_ptr<XsltRun>* out) const {
    if (!out)
        return E_POINTER;
    out->reset();
    if (!stylesheet_)
        return E_UNEXPECTED;
    ++transforms_;
    std::unique_ptr<XsltRun> run = NewRun();
    // The text is only stored here; TakeInput parses it on the thread that applies the run.
    run->inputText_ = std::move(xml);
    *out = std::move(run);
    return S_OK;
}

std::unique_ptr<XsltRun> XsltProcessor::NewRun() const {
    std::unique_ptr<XsltRun> run(new XsltRun);
    // The stylesheet is shared, while the parameters, mode and bindings are copied, so later
    // changes to the processor do not reach this run.
    run->stylesheet_ = stylesheet_;
    run->params_ = params_;
    run->mode_ = mode_;
    run->functions_ = functions_;
    return run;
}

// The run is destroyed when this returns, and its input copy with it.
HRESULT XsltProcessor::Run(IXMLDOMDocument* input, XmlDocOwner* result) const {
    std::unique_ptr<XsltRun> run;
    if (HRESULT hr = Prepare(input, &run); FAILED(hr))
        return hr;
    return run->Apply(result);
}

XsltRun::~XsltRun() = default;

void XsltRun::SetParam(const std::string& name, const std::string& value) {
    SetNamedValue(params_, name, value);
}

void XsltRun::Cancel() {
    // Atomic, because CallFunction reads it during a run on another thread and Apply reads it
    // before each run.
    canceled_ = true;
}

HRESULT XsltRun::TakeInput() {
    // An input that is already parsed or was given is reused across runs; with neither present the
    // result is E_UNEXPECTED.
    if (input_ || inputText_.empty())
        return input_ ? S_OK : E_UNEXPECTED;
    // xmlReadMemory takes its length as an int.
    if (inputText_.size() > static_cast<size_t>(INT32_MAX))
        return ReportXsltError("The input is too large.");
    // Parsed as a document object's loadXML parses: no network, no messages.
    input_.reset(xmlReadMemory(inputText_.data(), static_cast<int>(inputText_.size()), nullptr,
                               "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // Swapping with an empty string releases the text's storage, which clear() need not do.
    std::string().swap(inputText_);
    return input_ ? S_OK : ReportXsltError("The input is not well-formed XML.");
}

HRESULT XsltRun::Apply(XmlDocOwner* result) {
    if (canceled_)
        return ReportXsltError("The transform was canceled.", E_ABORT);
    if (HRESULT hr = TakeInput(); FAILED(hr))
        return hr;
    xsltSecurityPrefsPtr prefs = RefusingSecurityPrefs();
    if (!prefs)
        return E_OUTOFMEMORY;
    // The copy is the run's own: what libxslt leaves in it does not change a later run.
    xmlDocPtr copy = input_.get();
    xsltStylesheetPtr style = stylesheet_->Style();
    // ContextFree frees the context on every return below.
    std::unique_ptr<xsltTransformContext, ContextFree> ctxt(xsltNewTransformContext(style, copy));
    if (!ctxt)
        return E_OUTOFMEMORY;
    XsltErrorCollector errors;
    // The collector watches the context before any other setup uses it.
    errors.Watch(ctxt.get());
    if (xsltSetCtxtSecurityPrefs(prefs, ctxt.get()) != 0)
        return E_OUTOFMEMORY;
    RunState state{&functions_, &errors, &canceled_};
    // Set before any bound function can run, since CallFunction reads it back from the context.
    ctxt->_private = &state;
    for (const XsltBoundFunction& f : functions_) {
        // Every binding shares the one C callback, which finds the C++ function again by name and
        // URI.
        xsltRegisterExtFunction(ctxt.get(), reinterpret_cast<const xmlChar*>(f.name.c_str()),
                                reinterpret_cast<const xmlChar*>(f.namespaceUri.c_str()),
                                CallFunction);
    }
    auto quote = [&](const std::string& name, const std::string& value) {
        // xsltQuoteOneUserParam passes the value as a string literal, never as an XPath
        // expression.
        return xsltQuoteOneUserParam(ctxt.get(), reinterpret_cast<const xmlChar*>(name.c_str()),
                                     reinterpret_cast<const xmlChar*>(value.c_str())) == 0;
    };
    for (const auto& [name, value] : params_) {
        // A parameter with the mode parameter's name is skipped, so only mode_ sets it, quoted
        // last; an empty mode is passed as the empty string.
        if (name != kXsltModeParam && !quote(name, value))
            return ReportXsltError("Invalid stylesheet parameter " + name + ".");
    }
    if (!quote(kXsltModeParam, mode_))
        return ReportXsltError("Invalid start mode.");

    // The user context carries the quoted parameters, bound functions and security preferences
    // into the transform.
    XmlDocOwner out(xsltApplyStylesheetUser(style, copy, nullptr, nullptr, nullptr, ctxt.get()));
    // A null result, any collected error or a stopped or failed context state each discards the
    // whole result, which out then frees.
    if (!out || errors.Failed() || ctxt->state != XSLT_STATE_OK) {
        return ReportXsltError(errors.Failed() ? errors.Message() : "The transform failed.");
    }
    *result = std::move(out);
    return S_OK;
}

HRESULT XsltRun::ToText(std::string* out) {
    if (!out)
        return E_POINTER;
    // Cleared first, so a failure leaves no stale text behind.
    out->clear();
    XmlDocOwner result;
    if (HRESULT hr = Apply(&result); FAILED(hr))
        return hr;
    // Serialized with the same stylesheet, so its xsl:output applies.
    return Serialize(result.get(), stylesheet_->Style(), out);
}

HRESULT XsltRun::ToDocument(IXMLDOMDocument** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    XmlDocOwner result;
    if (HRESULT hr = Apply(&result); FAILED(hr))
        return hr;
    // release hands the result tree over to the new document object.
    return CreateXmlDocumentFrom(result.release(), out);
}

HRESULT XsltProcessor::TransformToDocument(IXMLDOMDocument* input, IXMLDOMDocument** out) const {
    if (!input || !out)
        return E_POINTER;
    *out = nullptr;
    XmlDocOwner result;
    if (HRESULT hr = Run(input, &result); FAILED(hr))
        return hr;
    return CreateXmlDocumentFrom(result.release(), out);
}

HRESULT XsltProcessor::TransformToText(IXMLDOMDocument* input, std::string* out) const {
    if (!input || !out)
        return E_POINTER;
    out->clear();
    std::unique_ptr<XsltRun> run;
    // Prepares a run, which copies the input, then serializes through ToText.
    if (HRESULT hr = Prepare(input, &run); FAILED(hr))
        return hr;
    return run->ToText(out);
}

}  // namespace vora::xml
