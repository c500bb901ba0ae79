#include "viewer/StartupPicture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMdiArea>
#include <QPixmap>
#include <QWindow>
#include <ostream>

#include "platform/gdi-qt/OutputFile.h"
#include "platform/text/PrintableText.h"
#include "platform/ui/StreamPrompt.h"
#include "viewer/ViewerExitCode.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/trace/StillComing.h"

namespace {

// How long the window may take to appear; a server that never shows it still gets its
// picture and its answer.
constexpr int kShowPatienceMs = 15000;
// How long the pages and the chart's event rows may take to be made once the window is
// shown; a picture is taken after that in any case.
constexpr int kBuildPatienceMs = 120000;
// Event-loop passes after the window is shown: the tab pages paint their first screen on
// the first pass and their whole page on the next.
constexpr int kSettlingPasses = 4;

void WaitUntilShown(MainFrame& frame) {
    const QDeadlineTimer deadline(kShowPatienceMs);
    const QWindow* window = frame.windowHandle();
    while (window != nullptr && !window->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The files open from the first passes of the event loop; the event-log page and the
    // chart's marks are made after the window's first paint with them. The picture shows the
    // recording as the user sees it once they are in.
    for (int i = 0; i < kSettlingPasses; ++i) {
        QCoreApplication::processEvents();
    }
    const QDeadlineTimer built(kBuildPatienceMs);
    while (StillComing(frame) && !built.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    for (int i = 0; i < kSettlingPasses; ++i) {
        QCoreApplication::processEvents();
    }
}

bool SavePicture(MainFrame& frame, const std::string& file, std::string* error) {
    const QPixmap picture = frame.grab();
    return vora::gdi::WriteOutputFile(
        file, [&](QIODevice& device) { return picture.save(&device, "PNG"); }, error);
}

}  // namespace

int TakeStartupPicture(MainFrame& frame, const std::string& file, const StreamPrompt& boxes,
                       std::ostream& out) {
    WaitUntilShown(frame);
    // A window without a recording is no picture of it: nothing is written that a caller
    // could take for one.
    const bool shown = !frame.Area()->subWindowList().isEmpty();
    bool saved = false;
    if (shown) {
        std::string error;
        saved = SavePicture(frame, file, &error);
        if (saved) {
            out << "picture: " << vora::text::PrintableText(file) << '\n';
        } else {
            out << "picture: none (" << error << ")\n";
        }
    }
    // The title as the window system was given it, with the recording's name as it is shown:
    // already printable, one line.
    const QWindow* window = frame.windowHandle();
    const QString title = window ? window->title() : frame.windowTitle();
    out << "title: " << vora::text::PrintableMessage(title.toStdString()) << std::endl;
    const bool clean = saved && boxes.Errors() == 0;
    // Closing saves the window's layout: a failure there is a box on standard error, but the
    // recording was shown.
    frame.close();
    return clean ? kViewerExitSuccess : kViewerExitNotShown;
}
