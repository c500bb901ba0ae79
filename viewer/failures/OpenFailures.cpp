#include "viewer/failures/OpenFailures.h"

#include <algorithm>

#include "platform/gdi-qt/FileNameText.h"

namespace {

std::string Line(const OpenFailure& failure) {
    const std::string reason =
        failure.reason.empty() ? std::string("The file cannot be opened.") : failure.reason;
    if (reason.find(failure.file) != std::string::npos) {
        return reason;
    }
    return vora::gdi::FileNameText(failure.file).toStdString() + ": " + reason;
}

}  // namespace

std::string OpenFailuresText(const std::vector<OpenFailure>& failures) {
    if (failures.empty()) {
        return {};
    }
    if (failures.size() == 1) {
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
