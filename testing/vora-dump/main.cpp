// vora-dump [--quiet] FILE: loads a recording file through the registry of this tree (or the
// one VORA_REGISTRY_DIR names) and prints it as JSON; --quiet prints only the load's result,
// so that timing the program times the load.
// vora-dump --html events|info FILE: prints the HTML of that page of the recording.
// Test support, not part of the product.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#ifdef VORA_DUMP_PAGES_MODULE
#include "platform/com/ModuleLoader.h"
#include "testing/vora-dump/PageDump.h"
#endif
#include "testing/vora-dump/RecordingDump.h"

int main(int argc, char** argv) {
#ifdef VORA_DUMP_PAGES_MODULE
    if (argc == 4 && std::string_view(argv[1]) == "--html") {
        void* entry = nullptr;
        std::string text;
        const bool made = SUCCEEDED(vora::com::ModuleLoader::Instance().FindProgramModuleEntry(
                              VORA_DUMP_PAGES_MODULE, kDumpRecordingPageEntry, &entry, &text)) &&
                          reinterpret_cast<DumpRecordingPageFn>(entry)(argv[3], argv[2], &text);
        if (!made) {
            std::fprintf(stderr, "vora-dump: %s\n", text.c_str());
            return 1;
        }
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
#endif
    const bool quiet = argc == 3 && std::string_view(argv[1]) == "--quiet";
    if (argc != 2 && !quiet) {
        std::fprintf(stderr,
                     "usage: vora-dump [--quiet] FILE\n       vora-dump --html events|info FILE\n");
        return 2;
    }
    std::ios::sync_with_stdio(false);
    vora::testing::WriteRecordingDump(argv[argc - 1], std::cout, quiet);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
