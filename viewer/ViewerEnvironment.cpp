#include "viewer/ViewerEnvironment.h"

#include <cstdlib>

namespace {

// The answer time of a start; tests shorten it, so that a stalled viewer makes a start give
// up quickly.
constexpr std::chrono::milliseconds kHandOverAnswerTimeout = std::chrono::seconds(5);

std::string Text(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool IsSet(const char* name) {
    return std::getenv(name) != nullptr;
}

std::chrono::milliseconds AnswerTimeout() {
    const char* timeout = std::getenv("VORA_VIEWER_HANDOVER_TIMEOUT_MS");
    const int milliseconds = timeout != nullptr ? std::atoi(timeout) : 0;
    return milliseconds > 0 ? std::chrono::milliseconds(milliseconds) : kHandOverAnswerTimeout;
}

// Tests widen the window between taking the lock and listening, where a second start must
// still reach this viewer.
std::optional<std::chrono::milliseconds> ListenDelay() {
    const char* delay = std::getenv("VORA_VIEWER_LISTEN_DELAY_MS");
    if (delay == nullptr) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(std::atoi(delay));
}

std::string SpoolFolder() {
    std::string folder = Text("TMPDIR");
    if (folder.empty()) {
        folder = "/tmp";
    }
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

InstanceSession Session() {
    const std::string wayland = Text("WAYLAND_DISPLAY");
    return {Text("XDG_RUNTIME_DIR"), Text("TMPDIR"), wayland.empty() ? Text("DISPLAY") : wayland};
}

}  // namespace

ViewerEnvironment ReadViewerEnvironment() {
    ViewerEnvironment environment;
    if (std::string picture = Text("VORA_VIEWER_PICTURE"); !picture.empty()) {
        environment.picture = std::move(picture);
    }
    environment.session = Session();
    environment.spoolFolder = SpoolFolder();
    environment.handOverAnswerTimeout = AnswerTimeout();
    environment.listenDelay = ListenDelay();
    environment.trace = IsSet("VORA_VIEWER_TRACE");
    return environment;
}
