// The anonymizer's single-file mode on any file, with the properties every run must keep
// (see AnonymizerProperty.h): the input untouched, no output after a failure, and an
// output without patient name or id that both readers take.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/AnonymizerProperty.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vora::fuzz::ClearScratchDirectory();
    vora::fuzz::AnonymizerRun run;
    run.input.assign(data, data + size);
    run.inputPath = vora::fuzz::WriteScratchFile("input.vor", run.input);
    const std::string folder = vora::fuzz::ScratchDirectory() + "/out";
    std::filesystem::create_directory(folder);
    run.outputPath = folder + "/output.vor";
    run.folderBefore = vora::fuzz::FolderNames(folder);
    run.outcome = AnonymizeToFile(run.inputPath, run.outputPath);
    const std::string broken = vora::fuzz::CheckAnonymizerRun(run);
    if (!broken.empty()) {
        std::fprintf(stderr, "anonymizer: %s (status %d, code %u)\n", broken.c_str(),
                     int(run.outcome.status), run.outcome.code);
        std::abort();
    }
    return 0;
}
