// The exports of vora-dump's page module.
#include <type_traits>

#include "platform/base/Export.h"
#include "testing/vora-dump/PageDump.h"
#include "testing/vora-dump/PrintDump.h"

// A plain forward with C linkage, so the page module can be looked up under the name in
// kDumpRecordingPageEntry.
extern "C" VORA_EXPORT bool VoraDumpRecordingPage(const std::string& path, const std::string& page,
                                                  std::string* html) {
    return vora::testing::DumpRecordingPage(path, page, html);
}

// The build breaks if this export stops matching the pointer type that callers cast the looked-up
// symbol to.
static_assert(std::is_same_v<decltype(&VoraDumpRecordingPage), DumpRecordingPageFn>);

// Unpacks the result into out parameters. *pages and *error are written on success and failure
// alike.
extern "C" VORA_EXPORT bool VoraDumpRecordingPrintout(const std::string& path,
                                                      const std::string& pdf, long cmPerMinute,
                                                      long* pages, std::string* error) {
    const vora::testing::PrintDumpResult r =
        vora::testing::DumpRecordingPrintout(path, pdf, cmPerMinute);
    *pages = r.pages;
    *error = r.error;
    return r.ok;
}

static_assert(std::is_same_v<decltype(&VoraDumpRecordingPrintout), DumpRecordingPrintoutFn>);
