#pragma once
// The fence around libxslt: what a stylesheet may reach and where its complaints go.
//
// Every compile and every transform runs with security preferences that refuse reading and
// writing files, creating folders and any network access, so a stylesheet can only read the
// document it is given. Errors that libxslt reports while a collector is active on the
// thread are gathered there instead of being printed; a compile or transform that
// reported any error is treated as failed.
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/xsltInternals.h>

#include <string>

#include "platform/base/Export.h"

namespace vora::xml {

// The refusing preferences (made once, never freed); also made libxslt's default, which
// guards loading stylesheet files at compile time (xsl:import, xsl:include).
VORA_EXPORT xsltSecurityPrefsPtr RefusingSecurityPrefs();

// Gathers the libxslt errors of this thread while it lives. Collectors nest; the innermost
// one receives the messages.
class VORA_EXPORT XsltErrorCollector {
  public:
    XsltErrorCollector();
    ~XsltErrorCollector();
    XsltErrorCollector(const XsltErrorCollector&) = delete;
    XsltErrorCollector& operator=(const XsltErrorCollector&) = delete;

    // Routes the errors of one transform context here as well.
    void Watch(xsltTransformContextPtr ctxt);
    void Add(std::string message);

    bool Failed() const { return failed_; }
    // The messages in the order they came.
    const std::string& Message() const { return message_; }

  private:
    XsltErrorCollector* outer_;
    xmlGenericErrorFunc xmlHandler_;
    void* xmlContext_;
    bool failed_ = false;
    std::string message_;
};

}  // namespace vora::xml
