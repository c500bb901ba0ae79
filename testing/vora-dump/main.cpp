// vora-dump FILE: loads a recording file through the registry of this tree (or the one
// VORA_REGISTRY_DIR names) and prints it as JSON. Test support, not part of the product.
#include <cstdio>
#include <string>

#include "testing/vora-dump/RecordingDump.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vora-dump FILE\n");
        return 2;
    }
    std::string text = vora::testing::DumpRecordingFile(argv[1]);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
