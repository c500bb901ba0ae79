// vorareg [/u] module...: registers (or with /u unregisters) component modules. --help shows
// the usage.
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/posix/FileSizeSignal.h"
#include "platform/posix/StandardOutput.h"
#include "platform/text/PrintableText.h"
#include "tools/vorareg/ModuleRegistrar.h"

namespace {

constexpr char kUsage[] = "usage: vorareg [/u] module...\n";

}  // namespace

int main(int argc, char** argv) {
    vora::posix::CatchFileSizeSignal();
    bool unregister = false;
    std::vector<std::string> modules;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "/?") {
            return vora::posix::WriteStandardOutput(kUsage)
                       ? 0
                       : vora::posix::StandardOutputFailed("vorareg", errno);
        }
        if (arg == "/u" || arg == "/U" || arg == "-u") {
            unregister = true;
        } else if (arg.starts_with("-")) {
            modules.clear();  // an option where a module belongs: not a file to load
            break;
        } else {
            modules.push_back(arg);
        }
    }
    if (modules.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    int failures = 0;
    for (const std::string& module : modules) {
        std::string message;
        if (FAILED(vora::tools::RunModuleRegistration(module, unregister, &message))) {
            // The name and the loader's text may hold any byte: a line each, whatever they hold.
            std::fprintf(stderr, "vorareg: %s: %s\n", vora::text::PrintableText(module).c_str(),
                         vora::text::PrintableText(message).c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
