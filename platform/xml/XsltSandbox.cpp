#include "platform/xml/XsltSandbox.h"

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/xsltutils.h>
#include <pthread.h>

#include <cstdarg>
#include <cstdio>

namespace vora::xml {
namespace {

// The collector of the calling thread. Kept under a thread key, not in thread_local
// storage: this library is loaded with the modules, and the thread-local blocks of a
// library loaded at run time are what the leak checker of the sanitizer build misreads at
// exit (it takes a heap block for a glibc header and walks into unmapped memory).
pthread_key_t CurrentKey() {
    static const pthread_key_t key = [] {
        pthread_key_t created{};
        pthread_key_create(&created, nullptr);
        return created;
    }();
    return key;
}

XsltErrorCollector* Current() {
    return static_cast<XsltErrorCollector*>(pthread_getspecific(CurrentKey()));
}

void SetCurrent(XsltErrorCollector* collector) {
    pthread_setspecific(CurrentKey(), collector);
}

void CollectError(void* ctx, const char* msg, ...) {
    auto* collector = static_cast<XsltErrorCollector*>(ctx);
    if (!collector)
        collector = Current();
    if (!collector)
        return;  // outside our calls: nothing of ours to fail, and nothing to print
    char buf[512];
    va_list args;
    va_start(args, msg);
    std::vsnprintf(buf, sizeof buf, msg, args);
    va_end(args);
    std::string text(buf);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    collector->Add(std::move(text));
}

xsltSecurityPrefsPtr MakeRefusingPrefs() {
    xmlInitParser();
    xsltInit();
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    if (!prefs)
        return nullptr;
    for (xsltSecurityOption option :
         {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
          XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK}) {
        if (xsltSetSecurityPrefs(prefs, option, xsltSecurityForbid) != 0) {
            xsltFreeSecurityPrefs(prefs);
            return nullptr;
        }
    }
    xsltSetDefaultSecurityPrefs(prefs);
    // Errors without a transform context (compiling) reach the collector of the thread.
    xsltSetGenericErrorFunc(nullptr, CollectError);
    return prefs;
}

// libxml2's own messages during our calls (XPath complaints that libxslt reports again in
// its own words) are not printed.
void DropError(void*, const char*, ...) {}

}  // namespace

xsltSecurityPrefsPtr RefusingSecurityPrefs() {
    static const xsltSecurityPrefsPtr prefs = MakeRefusingPrefs();
    return prefs;
}

XsltErrorCollector::XsltErrorCollector()
    : outer_(Current()), xmlHandler_(xmlGenericError), xmlContext_(xmlGenericErrorContext) {
    SetCurrent(this);
    xmlSetGenericErrorFunc(nullptr, DropError);
}

XsltErrorCollector::~XsltErrorCollector() {
    xmlSetGenericErrorFunc(xmlContext_, xmlHandler_);
    SetCurrent(outer_);
}

void XsltErrorCollector::Watch(xsltTransformContextPtr ctxt) {
    xsltSetTransformErrorFunc(ctxt, this, CollectError);
}

void XsltErrorCollector::Add(std::string message) {
    // libxslt writes the place ("runtime error: element copy-of") and the reason as two
    // messages; keep both, up to a sane length.
    if (message.empty() || message_.size() > 1000) {
        failed_ = true;
        return;
    }
    if (!message_.empty())
        message_ += ": ";
    message_ += message;
    failed_ = true;
}

}  // namespace vora::xml
