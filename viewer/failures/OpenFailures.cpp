/*
 * Turns the failures of one command line into the text of a single box. Line gives each failure a
 * reason, using a fixed text when the reason is empty, and puts the printable file name in front
 * only when the reason lacks it. For 13 failures the text is "13 files could not be opened:", then
 * 10 lines, then "... and 3 more.".
 */
#include "viewer/failures/OpenFailures.h"

#include <algorithm>

#include "platform/text/PrintableText.h"

namespace {

// Each failure on a line of its own: the name is shown printable, as the reasons show it.
std::string Line(const OpenFailure& failure) {
    const std::string reason =
        failure.reason.empty() ? std::string("The file cannot be opened.") : failure.reason;
    const std::string name = vora::text::PrintableText(failure.file);
    if (reason.find(name) != std::string::npos) {
        return reason;
    }
    return name + ": " + reason;
}

}  // namespace

std::string OpenFailuresText(const std::vector<OpenFailure>& failures) {
    if (failures.empty()) {
        return {};
    }
    if (failures.size() == 1) {
        // A single failure with a reason shows that reason as it is, without a name in front. Only
        // an empty reason goes through Line.
        return failures.front().reason.empty() ? Line(failures.front()) : failures.front().reason;
    }
    std::string text = std::to_string(failures.size()) + " files could not be opened:";
    const size_t listed = std::min(failures.size(), kListedOpenFailures);
    for (size_t i = 0; i < listed; ++i) {
        text += "\n" + Line(failures[i]);
    }
    if (failures.size() > listed) {
        text += "\n... and " + std::to_string(failures.size() - listed) + " more.";
    }
    return text;
}
