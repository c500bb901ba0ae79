/*
 * Builds the parser around one positional argument that collects every file name, and sends its
 * texts to the prompt.
 */
#include "viewer/frame/VoraViewerCommandLine.h"

#include "commandline/ProgramVersion.h"

VoraViewerCommandLine::VoraViewerCommandLine(Prompt& prompt)
    : files({"files"}, "File names", "value"), prompt_(prompt) {
    AddPositional(files);
}

std::string VoraViewerCommandLine::GetVersionText() const {
    return FormatVersionText({"VORA Viewer", ProjectVersion(), "Copyright (c) Tavrolin Vidavov"});
}

// isError is ignored, so errors look like any other text: each one appears in a box with only OK
// and no icon.
void VoraViewerCommandLine::ShowText(const std::string& text, bool /*isError*/) {
    prompt_.ShowMessage({text, ProgramName(), PromptButtons::kOk, PromptIcon::kNone});
}
