// The command-line framework with argument files. The input is split at each
// kFileSeparator: the first piece is a command line, the others become the argument files "a", "b", ...
// in a scratch folder, and the command line ends with "@<folder>/a", so files that name
// each other ("@b", "@a" again, nesting, UTF-16 with a byte-order mark) are all reached.
// Whatever the bytes, parsing ends with a result and a text, never a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/FileNameValueT.h"
#include "commandline/FlagArg.h"
#include "commandline/MultiValueArg.h"
#include "commandline/ProgramVersion.h"
#include "commandline/StandardCommandLineParser.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordingSeeds.h"

namespace {

// Shaped like the programs' parsers: file names, a named value and a flag.
class FuzzParser : public StandardCommandLineParser {
  public:
    FuzzParser() {
        AddNamed(noui_);
        AddNamed(level_);
        AddPositional(files_);
        SetProgramName("prog");
        SetStreams(out_, out_);
    }
    std::string GetVersionText() const override {
        return FormatVersionText({"Fuzz tool (r)", "1.0.0", "Copyright (c) Nobody"});
    }

  private:
    FlagArg noui_{{"noui"}, "No user interface."};
    MultiValueArg<FileNameValueT, 0, 1> level_{{"level"}, "Level.", "n"};
    MultiValueArg<FileNameValueT, 0, -1> files_{{"files"}, "File names", "file"};
    std::ostringstream out_;
};

constexpr size_t kMaxFiles = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view separator = vora::fuzz::kFileSeparator;
    std::vector<std::string> pieces;
    for (size_t at = 0;;) {
        const size_t next = input.find(separator, at);
        if (next == std::string_view::npos || pieces.size() == kMaxFiles) {
            pieces.emplace_back(input.substr(at));
            break;
        }
        pieces.emplace_back(input.substr(at, next - at));
        at = next + separator.size();
    }
    // The files of this input, and none left over from the previous one.
    vora::fuzz::ClearScratchDirectory();
    for (size_t i = 1; i < pieces.size(); ++i) {
        const auto* p = reinterpret_cast<const uint8_t*>(pieces[i].data());
        vora::fuzz::WriteScratchFile(std::string(1, char('a' + i - 1)), {p, pieces[i].size()});
    }
    std::string line = pieces[0];
    if (pieces.size() > 1)
        line += " @" + vora::fuzz::ScratchDirectory() + "/a";

    FuzzParser parser;
    const bool parsed = parser.ParseString(line, true, false);
    if (!parsed && parser.GetErrorText().empty())
        std::abort();  // a refusal always says why
    parser.CheckResult();
    (void)parser.GetUsageText(parser.GetErrorText());
    return 0;
}
