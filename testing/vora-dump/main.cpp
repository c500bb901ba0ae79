// vora-dump [--quiet] FILE: loads a recording file through the registry of this tree (or the
// one VORA_REGISTRY_DIR names) and prints it as JSON; --quiet prints only the load's result,
// so that timing the program times the load. Test support, not part of the product.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "testing/vora-dump/RecordingDump.h"

int main(int argc, char** argv) {
    const bool quiet = argc == 3 && std::string_view(argv[1]) == "--quiet";
    if (argc != 2 && !quiet) {
        std::fprintf(stderr, "usage: vora-dump [--quiet] FILE\n");
        return 2;
    }
    std::ios::sync_with_stdio(false);
    vora::testing::WriteRecordingDump(argv[argc - 1], std::cout, quiet);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
