// The export of vora-dump's page module.
#include <type_traits>

#include "platform/com/Export.h"
#include "testing/vora-dump/PageDump.h"

extern "C" VORA_EXPORT bool VoraDumpRecordingPage(const std::string& path, const std::string& page,
                                                  std::string* html) {
    return vora::testing::DumpRecordingPage(path, page, html);
}

static_assert(std::is_same_v<decltype(&VoraDumpRecordingPage), DumpRecordingPageFn>);
