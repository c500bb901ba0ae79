// Writes the fuzzers' seed corpora: vora_fuzz_seeds <fuzz folder>. Deterministic; run it
// again after the recording-file builder changes and commit what changed.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/RecordingSeeds.h"
#include "platform/posix/FileSizeSignal.h"

namespace {

bool WriteAll(const std::filesystem::path& dir, const std::vector<vora::fuzz::NamedFile>& files) {
    std::filesystem::create_directories(dir);
    for (const auto& f : files) {
        std::ofstream out(dir / f.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        // What the stream still holds is written here: a failure then is one too.
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (dir / f.name).c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vora::posix::CatchFileSizeSignal();
    if (argc != 2) {
        std::fprintf(stderr, "usage: vora_fuzz_seeds <fuzz folder>\n");
        return 2;
    }
    const std::filesystem::path corpus = std::filesystem::path(argv[1]) / "corpus";
    const bool ok = WriteAll(corpus / "recordings", vora::fuzz::SeedRecordings()) &&
                    WriteAll(corpus / "command_line", vora::fuzz::SeedCommandLines());
    return ok ? 0 : 1;
}
