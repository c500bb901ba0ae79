// vora-dump [--quiet] FILE: loads a recording file through the registry of this tree (or the
// one VORA_REGISTRY_DIR names) and prints it as JSON; --quiet prints only the load's result,
// so that timing the program times the load.
// vora-dump --html events|info FILE: prints the HTML of that page of the recording.
// vora-dump --print-pdf OUT.pdf [--scale N] FILE: prints the recording's whole printout
// into a PDF at N cm per minute (else the view settings' speed) and writes "pages <total>".
// --help shows the usage. Test support, not part of the product.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef VORA_DUMP_PAGES_MODULE
#include "platform/com/ModuleLoader.h"
#include "testing/vora-dump/PageDump.h"
#include "testing/vora-dump/PrintDump.h"
#endif
#include "platform/posix/FileSizeSignal.h"
#include "platform/posix/StandardOutput.h"
#include "testing/vora-dump/RecordingDump.h"

namespace {

constexpr char kUsage[] =
    "usage: vora-dump [--quiet] FILE\n"
    "       vora-dump --html events|info FILE\n"
    "       vora-dump --print-pdf OUT.pdf [--scale N] FILE\n";

int WriteOut(std::string_view text) {
    return vora::posix::WriteStandardOutput(text)
               ? 0
               : vora::posix::StandardOutputFailed("vora-dump", errno);
}

}  // namespace

#ifdef VORA_DUMP_PAGES_MODULE
namespace {

// An export of the page module; null with the reason in *error.
template <class Fn>
Fn PagesEntry(const char* name, std::string* error) {
    void* entry = nullptr;
    return SUCCEEDED(vora::com::ModuleLoader::Instance().FindProgramModuleEntry(
               VORA_DUMP_PAGES_MODULE, name, &entry, error))
               ? reinterpret_cast<Fn>(entry)
               : nullptr;
}

// --print-pdf OUT.pdf [--scale N] FILE
int PrintPdf(int argc, char** argv) {
    long scale = 0;
    if (argc == 6) {
        const std::string_view value = argv[4];
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
        if (std::string_view(argv[3]) != "--scale" || ec != std::errc() ||
            end != value.data() + value.size() || scale < 1) {
            std::fprintf(stderr, "vora-dump: --scale takes a paper speed in cm/min\n");
            return 2;
        }
    }
    std::string error;
    long pages = 0;
    const auto print = PagesEntry<DumpRecordingPrintoutFn>(kDumpRecordingPrintoutEntry, &error);
    if (!print || !print(argv[argc - 1], argv[2], scale, &pages, &error)) {
        std::fprintf(stderr, "vora-dump: %s\n", error.c_str());
        return 1;
    }
    return WriteOut("pages " + std::to_string(pages) + "\n");
}

}  // namespace
#endif

int main(int argc, char** argv) {
    vora::posix::CatchFileSizeSignal();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (std::ranges::find(args, "--help") != args.end() ||
        std::ranges::find(args, "-h") != args.end())
        return WriteOut(kUsage);
    // An option where a file name belongs would be read or written as a file of that name.
    const bool optionForFile =
        !args.empty() &&
        (args.back().starts_with("-") ||
         (args.size() >= 2 && args[0] == "--print-pdf" && args[1].starts_with("-")));
    if (optionForFile) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
#ifdef VORA_DUMP_PAGES_MODULE
    if ((argc == 4 || argc == 6) && std::string_view(argv[1]) == "--print-pdf")
        return PrintPdf(argc, argv);
    if (argc == 4 && std::string_view(argv[1]) == "--html") {
        std::string text;
        const auto page = PagesEntry<DumpRecordingPageFn>(kDumpRecordingPageEntry, &text);
        const bool made = page && page(argv[3], argv[2], &text);
        if (!made) {
            std::fprintf(stderr, "vora-dump: %s\n", text.c_str());
            return 1;
        }
        return WriteOut(text);
    }
#endif
    const bool quiet = argc == 3 && std::string_view(argv[1]) == "--quiet";
    if (argc != 2 && !quiet) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    std::ios::sync_with_stdio(false);
    errno = 0;
    vora::testing::WriteRecordingDump(argv[argc - 1], std::cout, quiet);
    std::cout.flush();
    return std::cout ? 0 : vora::posix::StandardOutputFailed("vora-dump", errno);
}
