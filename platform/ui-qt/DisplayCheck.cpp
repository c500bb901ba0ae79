#include "platform/ui-qt/DisplayCheck.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

bool DisplayNamed() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

[[noreturn]] void Refuse(const char* message, int exitCode) {
    // Straight to the descriptor: _exit flushes no stream buffer.
    const size_t length = std::strlen(message);
    size_t done = 0;
    while (done < length) {
        const ssize_t written = write(STDERR_FILENO, message + done, length - done);
        if (written <= 0) {
            break;
        }
        done += static_cast<size_t>(written);
    }
    _exit(exitCode);
}

// A message the toolkit gave while the platform opened, kept until it is known to have
// opened. The context's texts are copied, as the original context does not outlive the call.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// The handler is a plain function, so what it needs lives here; only one application is
// ever opened at a time.
struct Opening {
    std::mutex mutex;
    const char* message = nullptr;
    int exitCode = 0;
    std::vector<HeldMessage> held;
};

Opening& CurrentOpening() {
    static Opening opening;
    return opening;
}

const char* OrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Opening& opening = CurrentOpening();
    if (type == QtFatalMsg) {
        Refuse(opening.message, opening.exitCode);
    }
    const std::lock_guard lock(opening.mutex);
    opening.held.push_back({type, context.file != nullptr ? context.file : "", context.line,
                            context.function != nullptr ? context.function : "",
                            context.category != nullptr ? context.category : "", text});
}

}  // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, const char* message,
                                              int exitCode) {
    if (!DisplayNamed()) {
        Refuse(message, exitCode);
    }
    Opening& opening = CurrentOpening();
    opening.message = message;
    opening.exitCode = exitCode;
    const QtMessageHandler previous = qInstallMessageHandler(HoldBack);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(opening.mutex);
        held.swap(opening.held);
    }
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(OrNull(m.file), m.line, OrNull(m.function),
                                         OrNull(m.category));
        previous(m.type, context, m.text);
    }
    return application;
}
