/*
 * The main window holds a multiple-document area, and OpenFile is the single way a file gets a
 * recording window. A path is reduced to an identity by FileIdentity. That identity is stored on
 * each sub-window as a property and as its title, and FindOpen compares against the property to
 * reuse a window. A new window comes from the factory and is loaded under a wait cursor; it is
 * destroyed if the load fails. The shown_ callback hears of each window that was activated or
 * loaded.
 */
#include "viewer/MainFrame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "viewer/VoraViewerCommandLine.h"

namespace {
constexpr const char* kFileProperty = "vora.file";
}  // namespace

// canonical needs the file to exist. Otherwise, with a working folder of /data, "a/../b.vor"
// becomes "/data/b.vor" by text alone, with no symbolic links resolved.
std::string FileIdentity(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (!error) {
        return canonical.string();
    }
    return std::filesystem::absolute(path, error).lexically_normal().string();
}

MainFrame::MainFrame(Prompt& prompt, RecordingWindowFactory& factory)
    : prompt_(prompt), factory_(factory), area_(new QMdiArea(this)) {
    setWindowTitle("VORA Viewer");
    setObjectName("mainFrame");
    area_->setObjectName("mdiArea");
    setCentralWidget(area_);
    QMenu* file = menuBar()->addMenu("&File");
    QAction* open = file->addAction("&Open...", QKeySequence::Open, [this] { OnFileOpen(); });
    open->setObjectName("openAction");
    file->addSeparator();
    file->addAction("E&xit", [this] { close(); });
    resize(1024, 768);
}

void MainFrame::ProcessCommandLine(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& baseDirectory) {
    std::vector<std::string> given;
    for (const std::string& argument : arguments) {
        // Empty arguments are dropped before parsing.
        if (!argument.empty()) {
            given.push_back(argument);
        }
    }
    VoraViewerCommandLine commandLine(prompt_);
    commandLine.SetBaseDirectory(baseDirectory);
    commandLine.Parse(given, true);
    // A failed check opens nothing.
    if (!commandLine.CheckResult()) {
        return;
    }
    for (const std::string& file : commandLine.files.Values()) {
        OpenFile(file);
    }
}

void MainFrame::OpenFile(const std::string& path) {
    if (path.empty()) {
        return;
    }
    const std::string identity = FileIdentity(path);
    if (QMdiSubWindow* open = FindOpen(identity)) {
        area_->setActiveSubWindow(open);
        if (shown_) {
            shown_(identity);
        }
        return;
    }
    std::unique_ptr<RecordingWindow> window = factory_.Create();
    if (!window) {
        return;
    }
    // A new window is maximised when there is no active window or the active one is maximised, so
    // it follows the area's current state.
    const QMdiSubWindow* active = area_->activeSubWindow();
    const bool maximised = active == nullptr || active->isMaximized();
    RecordingWindow* view = window.get();
    // The area takes ownership of the widget; view stays as a non-owning pointer for loading and
    // focus.
    QMdiSubWindow* child = area_->addSubWindow(window.release());
    // Closing a sub-window deletes it, so FindOpen no longer finds it afterwards.
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowTitle(QString::fromStdString(identity));
    // FileOf and FindOpen read this property to match windows to files.
    child->setProperty(kFileProperty, QString::fromStdString(identity));

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = view->Load(identity);
    QApplication::restoreOverrideCursor();
    // A failed load is removed from the area and deleted before it is ever shown.
    if (!loaded) {
        area_->removeSubWindow(child);
        delete child;
        return;
    }
    if (maximised) {
        child->showMaximized();
    } else {
        child->show();
    }
    area_->setActiveSubWindow(child);
    view->setFocus();
    if (shown_) {
        shown_(identity);
    }
}

void MainFrame::OnFileOpen() {
    const std::optional<std::string> file =
        prompt_.ChooseOpenFile("Open", {{"VORA Files", {"*.VOR", "*.VOF", "*.VOF2"}}});
    if (file) {
        OpenFile(*file);
    }
}

void MainFrame::BringToFront() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

std::string MainFrame::FileOf(const QMdiSubWindow* window) {
    return window->property(kFileProperty).toString().toStdString();
}

// Linear search comparing stored identities with the exact string given.
QMdiSubWindow* MainFrame::FindOpen(const std::string& identity) const {
    for (QMdiSubWindow* window : area_->subWindowList()) {
        if (FileOf(window) == identity) {
            return window;
        }
    }
    return nullptr;
}
