// vorareg [/u] module...: registers (or with /u unregisters) component modules.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/vorareg/ModuleRegistrar.h"

int main(int argc, char** argv) {
    bool unregister = false;
    std::vector<std::string> modules;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "/u" || arg == "/U" || arg == "-u")
            unregister = true;
        else
            modules.push_back(arg);
    }
    if (modules.empty()) {
        std::fprintf(stderr, "usage: vorareg [/u] module...\n");
        return 2;
    }
    int failures = 0;
    for (const std::string& module : modules) {
        std::string message;
        if (FAILED(vora::tools::RunModuleRegistration(module, unregister, &message))) {
            std::fprintf(stderr, "vorareg: %s: %s\n", module.c_str(), message.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
