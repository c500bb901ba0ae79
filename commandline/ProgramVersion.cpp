/*
 * Builds the version lines from a ProgramVersion and supplies the project version string.
 */
#include "commandline/ProgramVersion.h"

#include "commandline/CommandLineText.h"

namespace {
std::string WithSigns(std::string text) {
    return ReplaceAll(ReplaceAll(std::move(text), "(c)", "©"), "(r)", "®");
}
}  // namespace

std::string FormatVersionText(const ProgramVersion& info) {
    std::string copyright = WithSigns(info.copyright);
    if (copyright.empty() || copyright.back() != '.') {
        copyright += '.';
    }
    std::string text = WithSigns(info.description);
    if (!info.version.empty()) {
        text += (text.empty() ? "" : "\n");
        text += "Version " + info.version;
    }
    text += (text.empty() ? "" : "\n");
    text += copyright;
    return text;
}

std::string ProjectVersion() {
    return VORA_PROJECT_VERSION;
}
