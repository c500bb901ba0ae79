// vora-demo OUTPUT [HOURS]: writes the demo recording (deterministic; 3 hours unless given).
// A development tool, not part of the product.
#include <cstdio>
#include <exception>

#include "platform/text/NumberFormat.h"
#include "tools/vora-demo/DemoRecording.h"

int main(int argc, char** argv) {
    // An option such as --help is no output path: it would be written as a file of that name.
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: vora-demo OUTPUT [HOURS]\n");
        return 2;
    }
    vora::demo::DemoOptions options;
    if (argc == 3) {
        // The whole argument: "3x" or "1.5" is refused, not taken as 3 or 1.
        const auto hours = vora::text::ParseInteger(argv[2]);
        if (!hours || *hours < 1 || *hours > 168) {
            std::fprintf(stderr, "vora-demo: HOURS must be 1 to 168\n");
            return 2;
        }
        options.durationMs = *hours * 3600000LL;
    }
    try {
        vora::demo::BuildDemoRecording(options).WriteFile(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vora-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
