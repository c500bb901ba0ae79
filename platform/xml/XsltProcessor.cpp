#include "platform/xml/XsltProcessor.h"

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

using Functions = std::map<std::pair<std::string, std::string>, XsltFunction>;

struct RunState {
    const Functions* functions;
    XsltErrorCollector* errors;
};

std::string FromXml(const xmlChar* s) {
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// libxslt's C callback for every bound function; finds the C++ function by its name.
void CallFunction(xmlXPathParserContextPtr ctxt, int nargs) {
    xsltTransformContextPtr tctxt = xsltXPathGetTransformContext(ctxt);
    auto* state = tctxt ? static_cast<RunState*>(tctxt->_private) : nullptr;
    if (!state || nargs < 0) {
        xmlXPathSetError(ctxt, XPATH_UNKNOWN_FUNC_ERROR);
        return;
    }
    const std::string name = FromXml(ctxt->context->function);
    auto it = state->functions->find({FromXml(ctxt->context->functionURI), name});
    if (it == state->functions->end()) {
        xmlXPathSetError(ctxt, XPATH_UNKNOWN_FUNC_ERROR);
        return;
    }
    std::vector<std::string> args(static_cast<size_t>(nargs));
    for (size_t i = args.size(); i-- > 0;) {
        xmlChar* s = xmlXPathPopString(ctxt);
        if (ctxt->error != XPATH_EXPRESSION_OK) {
            xmlFree(s);
            return;
        }
        args[i] = FromXml(s);
        xmlFree(s);
    }
    std::string result;
    try {
        result = it->second(args);
    } catch (const std::exception& e) {
        state->errors->Add(name + ": " + e.what());
        xmlXPathSetError(ctxt, XPATH_EXPR_ERROR);
        return;
    } catch (...) {
        state->errors->Add(name + " failed");
        xmlXPathSetError(ctxt, XPATH_EXPR_ERROR);
        return;
    }
    valuePush(ctxt, xmlXPathNewString(reinterpret_cast<const xmlChar*>(result.c_str())));
}

struct ContextFree {
    void operator()(xsltTransformContextPtr c) const { xsltFreeTransformContext(c); }
};

}  // namespace

XsltProcessor::XsltProcessor(std::shared_ptr<const XsltTemplate> stylesheet)
    : stylesheet_(std::move(stylesheet)) {}

void XsltProcessor::SetParam(const std::string& name, const std::string& value) {
    for (auto& [n, v] : params_) {
        if (n == name) {
            v = value;
            return;
        }
    }
    params_.emplace_back(name, value);
}

void XsltProcessor::AddFunction(const std::string& namespaceUri, const std::string& name,
                                XsltFunction fn) {
    functions_[{namespaceUri, name}] = std::move(fn);
}

HRESULT XsltProcessor::Run(IXMLDOMDocument* input, XmlDocOwner* result) const {
    xmlDocPtr source = XmlDocOf(input);
    if (!source)
        return E_INVALIDARG;
    if (!stylesheet_)
        return E_UNEXPECTED;
    xsltSecurityPrefsPtr prefs = RefusingSecurityPrefs();
    if (!prefs)
        return E_OUTOFMEMORY;
    ++transforms_;

    // libxslt may change its input (stripped whitespace, cached document order).
    XmlDocOwner copy(xmlCopyDoc(source, 1));
    if (!copy)
        return E_OUTOFMEMORY;
    xsltStylesheetPtr style = stylesheet_->Style();
    std::unique_ptr<xsltTransformContext, ContextFree> ctxt(
        xsltNewTransformContext(style, copy.get()));
    if (!ctxt)
        return E_OUTOFMEMORY;
    XsltErrorCollector errors;
    errors.Watch(ctxt.get());
    if (xsltSetCtxtSecurityPrefs(prefs, ctxt.get()) != 0)
        return E_OUTOFMEMORY;
    RunState state{&functions_, &errors};
    ctxt->_private = &state;
    for (const auto& [key, fn] : functions_) {
        const auto& [uri, name] = key;
        xsltRegisterExtFunction(ctxt.get(), reinterpret_cast<const xmlChar*>(name.c_str()),
                                reinterpret_cast<const xmlChar*>(uri.c_str()), CallFunction);
    }
    auto quote = [&](const std::string& name, const std::string& value) {
        return xsltQuoteOneUserParam(ctxt.get(), reinterpret_cast<const xmlChar*>(name.c_str()),
                                     reinterpret_cast<const xmlChar*>(value.c_str())) == 0;
    };
    for (const auto& [name, value] : params_) {
        if (name != kXsltModeParam && !quote(name, value))
            return ReportXsltError("Invalid stylesheet parameter " + name + ".");
    }
    if (!quote(kXsltModeParam, mode_))
        return ReportXsltError("Invalid start mode.");

    XmlDocOwner out(
        xsltApplyStylesheetUser(style, copy.get(), nullptr, nullptr, nullptr, ctxt.get()));
    if (!out || errors.Failed() || ctxt->state != XSLT_STATE_OK) {
        return ReportXsltError(errors.Failed() ? errors.Message() : "The transform failed.");
    }
    *result = std::move(out);
    return S_OK;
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
    XmlDocOwner result;
    if (HRESULT hr = Run(input, &result); FAILED(hr))
        return hr;
    xmlChar* text = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&text, &length, result.get(), stylesheet_->Style()) != 0)
        return ReportXsltError("The result could not be written.");
    if (text)
        out->assign(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    xmlFree(text);
    return S_OK;
}

}  // namespace vora::xml
