#include "viewer/ViewerProgram.h"

#include <QApplication>
#include <QFileSystemWatcher>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "platform/gdi-qt/FileNameText.h"
#include "platform/text/PrintableText.h"
#include "platform/ui-qt/DisplayCheck.h"
#include "platform/ui-qt/ModalRunner.h"
#include "platform/ui-qt/QtPrompt.h"
#include "platform/ui/StreamPrompt.h"
#include "viewer/EndSignalWatch.h"
#include "viewer/StartupPicture.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/ViewerExitCode.h"
#include "viewer/failures/FatalErrorBoxes.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/instance/HandOverQueue.h"
#include "viewer/instance/HandOverServer.h"
#include "viewer/instance/SingleInstance.h"
#include "viewer/instance/SocketAtPath.h"
#include "viewer/recording/CVorFrame.h"
#include "viewer/trace/OpenTrace.h"
#include "viewer/trace/PaintTrace.h"
#include "visual/render/PageWorkers.h"

namespace {

// How many answer times a start keeps trying to reach the running viewer or take its place.
constexpr int kHandOverTries = 4;

std::string CurrentDirectory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string("/") : current.string();
}

// Tests and benchmarks follow a viewer process on its standard output, one file name a
// line: its first paint, the files it shows, and when each of them is painted and whole.
// The frame must be shown.
void TraceViewer(MainFrame& frame) {
    new PaintTrace(frame, std::cout);
    auto* opens = new OpenTrace(frame, std::cout);
    frame.OnFileShown([opens](const std::string& file) {
        std::cout << "shown " << vora::text::PrintableText(file) << std::endl;
        opens->Follow(file);
    });
}

// "a folder stands at <path> in place of its socket".
std::string StandingText(const std::string& standing, const std::string& socketPath) {
    return standing + " stands at " + vora::text::PrintableText(socketPath) +
           " in place of its socket";
}

// The page workers are the visual module's, a child of the application that would end only
// after the application has taken Qt's fonts away: ended first, they wait for the jobs still
// measuring text.
void EndPageWorkers() {
    delete QCoreApplication::instance()->findChild<QObject*>(vora::visual::kPageWorkersName,
                                                             Qt::FindDirectChildrenOnly);
}

}  // namespace

std::unique_ptr<MainFrame> CreateMainFrame(const MainFrameCreator& create, FatalErrorBoxes& fatal) {
    try {
        if (std::unique_ptr<MainFrame> frame = create()) {
            return frame;
        }
    } catch (const std::exception&) {
    }
    fatal.ReportFatalWin32Error(__FILE__, "Main window creation failed", __LINE__);
    return nullptr;
}

int RunUntilClosed(MainFrame& frame, std::ostream& err) {
    // Qt ends its loop with the last window only until another is shown: a menu opened by a
    // key queued behind File > Exit took that end back, and the viewer ran on without a
    // window, holding its lock and socket.
    frame.OnClosed([&err](const std::string& layoutFailure) {
        if (!layoutFailure.empty()) {
            err << "voraviewer: " << layoutFailure << std::endl;
        }
        QCoreApplication::exit(kViewerExitSuccess);
    });
    const EndSignalWatch endSignals(frame, [] { QCoreApplication::exit(kViewerExitSuccess); });
    QApplication::exec();
    frame.OnClosed(nullptr);
    return kViewerExitSuccess;
}

int RunViewer(int argc, char** argv) {
    const HandOver start{CurrentDirectory(),
                         std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)};
    const ViewerEnvironment environment = ReadViewerEnvironment();
    const std::optional<std::string>& picture = environment.picture;
    std::optional<SingleInstance> instance;
    std::string why;
    if (picture) {
        // A picture start shows its own files, whatever viewer runs here.
    } else if (std::optional<InstanceAddress> address =
                   SessionInstanceAddress(environment.session, why)) {
        // The lock and the socket are named through Qt: a folder name Qt cannot keep would
        // put them elsewhere, where no other start finds them.
        if (!vora::gdi::QtKeepsFileName(address->lockPath) ||
            !vora::gdi::QtKeepsFileName(address->socketPath)) {
            std::cerr << "voraviewer: the name of the runtime folder "
                      << vora::text::PrintableText(address->folder)
                      << " is not valid in the file-system encoding and cannot be kept.\n";
            return kViewerExitFatal;
        }
        const std::optional<std::string> message = EncodeHandOver(start);
        if (!message || !HandOverWithinLimits(start)) {
            std::cerr << "voraviewer: the command line is too long or names too many files (at "
                         "most "
                      << kMaxHandOverArguments << ").\n";
            return kViewerExitHandOverFailed;
        }
        instance.emplace(*address);
        const std::chrono::milliseconds answerTimeout = environment.handOverAnswerTimeout;
        switch (instance->Start(*message, answerTimeout, answerTimeout * kHandOverTries)) {
            case SingleInstance::Role::kHandedOver:
                return kViewerExitSuccess;
            case SingleInstance::Role::kTooLarge:
                std::cerr << "voraviewer: the running viewer refused the files: too many for one "
                             "start.\n";
                return kViewerExitHandOverFailed;
            case SingleInstance::Role::kBusy:
                std::cerr << "voraviewer: the running viewer refused the files: too many starts "
                             "are waiting there (is a dialog open?).\n";
                return kViewerExitHandOverFailed;
            case SingleInstance::Role::kNoSocket:
                std::cerr << "voraviewer: the running viewer cannot be reached: "
                          << StandingText(instance->StandingAtSocket(), address->socketPath)
                          << ".\n";
                return kViewerExitHandOverFailed;
            case SingleInstance::Role::kFailed:
                std::cerr << "voraviewer: the running viewer did not take the files.\n";
                return kViewerExitHandOverFailed;
            case SingleInstance::Role::kRunningViewer:
                break;
        }
    } else {
        std::cerr << "voraviewer: running alone: " << why << '\n';
    }
    // Ending here leaves the lock file behind; the next start takes over a dead owner's lock.
    const std::unique_ptr<QApplication> application = OpenApplication(
        argc, argv, "voraviewer: no display can be opened here.\n", kViewerExitNoDisplay);
    QtPrompt screenPrompt;
    StreamPrompt streamPrompt(std::cerr);
    Prompt& prompt = picture ? static_cast<Prompt&>(streamPrompt) : screenPrompt;
    FatalErrorBoxes fatal(&prompt, std::cerr);
    CVorFrameFactory windows(prompt, environment.spoolFolder);
    std::unique_ptr<MainFrame> frame =
        CreateMainFrame([&] { return std::make_unique<MainFrame>(prompt, windows); }, fatal);
    if (!frame) {
        return kViewerExitFatal;
    }
    screenPrompt.SetOwner(frame.get());

    HandOverQueue queue(
        [&frame](const HandOver& handOver) {
            frame->BringToFront();
            frame->ProcessCommandLine(handOver.arguments, handOver.workingDirectory);
        },
        ModalDialogOpen);
    HandOverServer server(queue);
    QFileSystemWatcher folderWatch;
    if (instance) {
        instance->KeepLock(folderWatch);
        // Tests widen the window between taking the lock and listening, where a second start
        // must still reach this viewer.
        if (environment.listenDelay) {
            std::this_thread::sleep_for(*environment.listenDelay);
        }
        if (server.Listen(instance->Address().socketPath)) {
            server.KeepListening(folderWatch);
        } else {
            const std::string& path = instance->Address().socketPath;
            const std::string standing = NotASocketAt(path);
            std::cerr << "voraviewer: later starts cannot reach this viewer: "
                      << (standing.empty() ? vora::text::PrintableText(path)
                                           : StandingText(standing, path))
                      << '\n';
        }
    }
    frame->ShowWithStoredPlacement();
    if (environment.trace) {
        TraceViewer(*frame);
    }
    frame->ProcessCommandLine(start.arguments, start.workingDirectory);
    const int exitCode = picture ? TakeStartupPicture(*frame, *picture, streamPrompt, std::cout)
                                 : RunUntilClosed(*frame, std::cerr);
    EndPageWorkers();
    return exitCode;
}
