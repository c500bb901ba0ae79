// vora-demo OUTPUT [HOURS]: writes the demo recording (deterministic; 3 hours unless given).
// --help shows the usage. A development tool, not part of the product.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "platform/posix/AtomicOutputFile.h"
#include "platform/posix/FileSizeSignal.h"
#include "platform/posix/StandardOutput.h"
#include "platform/text/NumberFormat.h"
#include "tools/vora-demo/DemoRecording.h"

namespace {

constexpr char kUsage[] = "usage: vora-demo OUTPUT [HOURS]\n";

// The recording appears under its name only when it is whole.
bool WriteRecording(const std::string& path, const std::vector<uint8_t>& bytes) {
    AtomicOutputFile::CreateError created;
    const auto file = AtomicOutputFile::Create(path, {}, created);
    if (file && file->Write(bytes.data(), bytes.size()) && file->Commit())
        return true;
    const char* reason = created == AtomicOutputFile::CreateError::kNotAFile
                             ? "not a regular file"
                             : std::strerror(file ? file->Error() : errno);
    std::fprintf(stderr, "vora-demo: cannot write %s (%s)\n", path.c_str(), reason);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    vora::posix::CatchFileSizeSignal();
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        return vora::posix::WriteStandardOutput(kUsage)
                   ? 0
                   : vora::posix::StandardOutputFailed("vora-demo", errno);
    }
    // An option such as --help is no output path: it would be written as a file of that name.
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "%s", kUsage);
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
        return WriteRecording(argv[1], vora::demo::BuildDemoRecording(options).Bytes()) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vora-demo: %s\n", e.what());
        return 1;
    }
}
