/*
 * Turns the snapshot tool's arguments into SnapshotOptions, renders a recording the way the viewer
 * shows it, and writes the picture as a PNG. TakeSnapshot builds the viewer's recording window
 * with prompts sent to standard error, a throwaway owner for its command states and an empty
 * printer list. It then loads the file, applies paper speed, offset and tab, and runs the event
 * loop until StillComing reports nothing pending or five minutes pass. A QApplication must exist
 * before TakeSnapshot is called; parsing needs none.
 */
#include "tools/vora-snapshot/Snapshot.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QTabWidget>
#include <QWidget>

#include <charconv>
#include <iostream>
#include <memory>

#include "interfaces/VorVisual.h"
#include "platform/base/HResult.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ErrorInfo.h"
#include "platform/gdi-qt/OutputFile.h"
#include "platform/ui/StreamPrompt.h"
#include "viewer/commands/FrameActions.h"
#include "viewer/print/SharedPrinter.h"
#include "viewer/recording/CVorFrame.h"
#include "viewer/trace/StillComing.h"

namespace vora::testing {

namespace {

// Accepts only the whole text as a LONG: empty text, trailing characters as in "12x", a leading
// blank or plus sign, and out-of-range values all return false. A minus sign is accepted.
bool ToNumber(const std::string& text, LONG* value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Appends the COM error description left on the thread to the HRESULT text, when there is one and
// it is not empty.
std::string Failure(const char* what, HRESULT hr) {
    std::string text = std::string(what) + " failed (" + FormatHResult(hr) + ")";
    ComPtr<IErrorInfo> info;
    Bstr description;
    if (GetErrorInfo(0, &info) == S_OK && info && SUCCEEDED(info->GetDescription(&description)) &&
        !description.IsEmpty())
        text += ": " + description.Str();
    return text;
}

}  // namespace

// Positional arguments may come anywhere but must total exactly two, recording then output. --help
// returns at once, before later arguments are checked. Every other long option takes the next
// argument as its value even when it starts with a dash, so "--offset -500" works.
std::optional<SnapshotOptions> ParseSnapshotArguments(const std::vector<std::string>& args,
                                                      std::string* error) {
    SnapshotOptions o;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("-")) {
            files.push_back(a);
            continue;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
        if (!a.starts_with("--")) {
            *error = "unknown option " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            *error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        LONG n = 0;
        if (a == "--tab") {
            static const char* const kTabs[] = {"events", "info", "ecg"};
            // Set to -1 first, so a name that matches none of the three is caught.
            o.tab = -1;
            for (int t = 0; t < 3; ++t)
                if (value == kTabs[t])
                    o.tab = t;
            if (o.tab < 0) {
                *error = "--tab takes events, info or ecg";
                return std::nullopt;
            }
        } else if (!ToNumber(value, &n)) {
            *error = a + " takes a whole number";
            return std::nullopt;
        } else if (a == "--width" || a == "--height") {
            if (n < 1 || n > 10000) {
                *error = a + " takes 1 to 10000 pixels";
                return std::nullopt;
            }
            (a == "--width" ? o.width : o.height) = n;
        } else if (a == "--offset") {
            o.offset = n;
        } else if (a == "--scale") {
            if (n < 1) {
                *error = "--scale takes a paper speed of at least 1 cm per minute";
                return std::nullopt;
            }
            o.scale = n;
        } else {
            *error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (files.size() != 2) {
        *error = "a recording and an output file are needed";
        return std::nullopt;
    }
    o.recording = files[0];
    o.output = files[1];
    return o;
}

bool TakeSnapshot(const SnapshotOptions& o, std::string* error) {
    // The viewer's own recording window, grabbed instead of shown; its boxes go to standard
    // error. No frame owns it: its command states are kept for nobody.
    StreamPrompt prompt(std::cerr);
    QWidget nobody;
    const FrameActions actions(&nobody, [](int) {});
    // Nothing is printed from it: there is no printer and no folder for a printout.
    SharedPrinter noPrinter{PrinterList{}};
    const std::unique_ptr<CVorFrame> window = CVorFrame::Create({prompt, actions, noPrinter, {}});
    if (!window) {
        *error = "the viewer's recording window cannot be made";
        return false;
    }
    // Set before show, so the window is laid out and painted without appearing.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(o.width, o.height);
    window->show();
    // A load that warned is shown all the same, as the viewer does.
    if (!window->Load(o.recording)) {
        *error = "the recording cannot be shown";
        return false;
    }
    IMultiView& view = *window->View().MultiView();
    // Each step runs only if the one before succeeded, and the first failure is reported with any
    // COM description. A null configuration returned with success skips the time scale but still
    // resets the view.
    if (o.scale) {
        ComPtr<IViewConfiguration> configuration;
        HRESULT hr = view.get_Configuration(&configuration);
        if (SUCCEEDED(hr) && configuration) {
            hr = configuration->put_TimeScale(*o.scale);
        }
        if (SUCCEEDED(hr)) {
            hr = view.Reset();
        }
        if (FAILED(hr)) {
            *error = Failure("setting the paper speed", hr);
            return false;
        }
    }
    view.put_Offset(o.offset);
    // The tab is chosen only when the window holds a tab widget.
    if (auto* tabs = window->findChild<QTabWidget*>())
        tabs->setCurrentIndex(o.tab);
    // The pages render from the event loop; a long event log is built in pieces, from a
    // worker thread and the turns of the loop. The charts paint what they have and ask for
    // their event rows, which come from a worker too.
    QApplication::processEvents();
    QApplication::processEvents();
    // The first grab paints the charts, which is what makes them ask for their event rows.
    window->grab();
    const QDeadlineTimer deadline(std::chrono::minutes(5));
    // On timeout the loop stops and the picture is taken as it stands, with no error reported.
    while (StillComing(*window) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const QPixmap picture = window->grab();
    return vora::gdi::WriteOutputFile(
        o.output, [&](QIODevice& device) { return picture.save(&device, "PNG"); }, error);
}

}  // namespace vora::testing
