// A recording file loaded end to end, as the viewer loads it: written to a scratch
// folder, opened with Recording::LoadFromFile through the registry (store, input, parser
// and adapter modules), and then every channel, track and event read back. Whatever the
// bytes, the load ends with S_OK, S_FALSE (a warning) or DISP_E_EXCEPTION (a file the
// parser refuses); never a crash, a hang, a leak or a sanitizer report.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "testing/vora-dump/RecordingDump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = vora::fuzz::WriteScratchFile("input.vor", {data, size});
    const std::string dump = vora::testing::DumpRecordingFile(path);
    // The dump begins {"result":"0x%08X", ...
    const std::string key = "\"result\":\"0x";
    const size_t at = dump.find(key);
    if (at == std::string::npos) {
        std::fprintf(stderr, "load: no result in the dump\n%s\n", dump.c_str());
        std::abort();
    }
    const std::string result = dump.substr(at + key.size(), 8);
    if (result != "00000000" && result != "00000001" && result != "80020009") {
        std::fprintf(stderr, "load: undocumented result 0x%s\n", result.c_str());
        std::abort();
    }
    return 0;
}
