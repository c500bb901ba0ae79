#pragma once
// A compiled stylesheet, made once and shared by every transform that uses it.
#include <libxslt/xsltInternals.h>

#include <memory>
#include <string>

#include "platform/base/Export.h"
#include "platform/xml/XmlDom.h"

namespace vora::xml {

class VORA_EXPORT XsltTemplate {
  public:
    // Compiles the stylesheet in `stylesheet`. When `merged` is given, the children of its
    // root element are appended, in order, to the root of (a copy of) the first before
    // compiling, so one sheet can supply named templates and modes to another. Neither
    // document is changed. E_POINTER for a null stylesheet or out-pointer; E_INVALIDARG for
    // a document of another library or without root element; E_FAIL with error information
    // when the result is no valid stylesheet (xsl:import and xsl:include are refused).
    static HRESULT Compile(IXMLDOMDocument* stylesheet, IXMLDOMDocument* merged,
                           std::shared_ptr<const XsltTemplate>* out);

    ~XsltTemplate();
    XsltTemplate(const XsltTemplate&) = delete;
    XsltTemplate& operator=(const XsltTemplate&) = delete;

    // Read-only use during a transform; libxslt keeps its run state in the context.
    xsltStylesheetPtr Style() const { return style_; }

  private:
    explicit XsltTemplate(xsltStylesheetPtr style) : style_(style) {}

    xsltStylesheetPtr style_;
};

// Reports a failure of the stylesheet processor as error information and returns hr.
VORA_EXPORT HRESULT ReportXsltError(std::string_view description, HRESULT hr = E_FAIL);

}  // namespace vora::xml
