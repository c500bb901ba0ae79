/*
 * Hosts the recording windows in an MDI area and routes commands. Frame commands are handled here,
 * and the rest go to the current recording window. Files are opened by an identity string, which
 * is stored on each subwindow and matched to reuse a window that is already open. The menu bar
 * switches between the no-recording and recording menus as shown windows appear and disappear.
 * OnCurrentWindowChanged refreshes the command states. On close the placement and toolbar layout
 * are saved before the close goes ahead.
 */
#include "viewer/frame/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <initializer_list>

#include "platform/gdi-qt/FileNameText.h"
#include "platform/registry/RegError.h"
#include "platform/registry/RegHive.h"
#include "platform/text/FileFailureText.h"
#include "platform/text/PrintableText.h"
#include "platform/ui-qt/ShownName.h"
#include "viewer/about/CAboutDlg.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/failures/FailureText.h"
#include "viewer/failures/OpenFailures.h"
#include "viewer/frame/FrameLayoutStore.h"
#include "viewer/frame/FrameMenus.h"
#include "viewer/frame/FramePlacement.h"
#include "viewer/frame/VoraViewerCommandLine.h"
#include "viewer/frame/WindowArrangement.h"
#include "viewer/preferences/PreferencesCommand.h"
#include "viewer/print/HandOverEndWait.h"
#include "viewer/resources/ViewerResources.h"

namespace {

// A property on each subwindow that holds its file identity as bytes. FileOf reads it and FindOpen
// compares it.
constexpr const char* kFileProperty = "vora.file";
// Shown at start and whenever a status tip is empty.
constexpr const char* kReady = "Ready";
constexpr int kSeparator = 0;
// The inset used on each side of the primary screen when no placement is stored.
constexpr int kDefaultMargin = 100;

// Toolbars are fixed in place so that their layout is always the one ApplyBands builds from
// bands_. They are created without a parent, which BuildToolbars then sets.
QToolBar* MakeToolbar(const char* name, const FrameActions& actions,
                      std::initializer_list<int> ids) {
    auto* toolbar = new QToolBar(QString::fromUtf8(name));
    toolbar->setObjectName(QString::fromUtf8(name));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    for (const int id : ids) {
        if (id == kSeparator) {
            toolbar->addSeparator();
        } else {
            toolbar->addAction(actions.Action(id));
        }
    }
    return toolbar;
}

// The primary screen comes first, so ClampToScreens falls back to it when the frame overlaps no
// screen.
std::vector<QRect> AvailableScreens() {
    std::vector<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.push_back(primary->availableGeometry());
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) {
            screens.push_back(screen->availableGeometry());
        }
    }
    return screens;
}

}  // namespace

// For an existing file, canonical makes different spellings of one file give the same identity, so
// FindOpen reuses its window. For a missing file, canonical fails, and the absolute, lexically
// normalised path is used instead; "x/../a.VOR" becomes "<current dir>/a.VOR".
std::string FileIdentity(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (!error) {
        return canonical.string();
    }
    return std::filesystem::absolute(path, error).lexically_normal().string();
}

MainFrame::MainFrame(Prompt& prompt, RecordingWindowFactory& factory, ModalRunner& modal)
    : prompt_(prompt),
      factory_(factory),
      modal_(modal),
      area_(new QMdiArea(this)),
      endWait_(new HandOverEndWait(*this)) {
    setWindowTitle("VORA Viewer");
    setObjectName("mainFrame");
    setWindowIcon(ViewerPixmap(kProgramIcon));
    area_->setObjectName("mdiArea");
    setCentralWidget(area_);
    setMinimumHeight(kMinimumHeight);
    // Actions must exist before BuildMenus and BuildToolbars, because both take *actions_.
    actions_ = std::make_unique<FrameActions>(this, [this](int id) { OnCommand(id); });
    BuildMenus();
    BuildToolbars();
    statusBar()->setSizeGripEnabled(true);
    statusBar()->showMessage(kReady);
    setAcceptDrops(true);
    connect(area_, &QMdiArea::subWindowActivated, this, [this] { OnCurrentWindowChanged(); });
    resize(1024, 768);
}

MainFrame::~MainFrame() {
    // The area outlives this part of the frame and reports its windows going away.
    area_->disconnect(this);
}

void MainFrame::BuildMenus() {
    noRecordingMenus_ = BuildNoRecordingMenus(*actions_, this);
    recordingMenus_ = BuildRecordingMenus(*actions_, this, &windowMenu_);
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });
    // Only the short bar is installed at first. OnCurrentWindowChanged swaps in the recording bar
    // once a shown window exists.
    for (QMenu* menu : noRecordingMenus_) {
        menuBar()->addMenu(menu);
    }
}

void MainFrame::BuildToolbars() {
    standard_ = MakeToolbar(
        "Standard", *actions_,
        {command::kOpen, command::kPrint, command::kPrintPreview, kSeparator, command::kSend,
         kSeparator, command::kInfo, command::kOverview, kSeparator, command::kSplitTraces,
         command::kOverlapTraces, kSeparator, command::kStData, kSeparator, command::kAbout});
    standard_->setParent(this);
    advanced_ = MakeToolbar("Advanced", *actions_,
                            {command::kScale1cm, command::kScale2cm, command::kScale3cm, kSeparator,
                             command::kRate30To240, command::kRate50To210});
    advanced_->setParent(this);
    ApplyBands();
}

// Unknown band ids, the menu band among them, give null, and ApplyBands skips them.
QToolBar* MainFrame::Toolbar(uint32_t band) const {
    switch (band) {
        case ToolbarBands::kStandardBand:
            return standard_;
        case ToolbarBands::kAdvancedBand:
            return advanced_;
        default:
            return nullptr;
    }
}

// Both toolbars are removed first so that adding them again follows the order of bands_. A band
// with breakLine starts a new row, and a hidden band is still added but stays invisible.
void MainFrame::ApplyBands() {
    removeToolBar(standard_);
    removeToolBar(advanced_);
    for (const ToolbarBand& band : bands_.Bands()) {
        QToolBar* toolbar = Toolbar(band.id);
        if (toolbar == nullptr) {
            continue;
        }
        if (band.breakLine) {
            addToolBarBreak();
        }
        addToolBar(toolbar);
        toolbar->setVisible(!band.hidden);
    }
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
    // When the parse fails, no file on the line is opened.
    if (!commandLine.CheckResult()) {
        return;
    }
    std::vector<OpenFailure> failures;
    for (const std::string& file : commandLine.files.Values()) {
        std::string failure;
        if (!OpenFile(file, &failure)) {
            failures.push_back({FileIdentity(file), failure});
        }
    }
    // All failures of one line go into one box, each listed under its file identity.
    if (!failures.empty()) {
        prompt_.ShowMessage(
            {OpenFailuresText(failures), "Error", PromptButtons::kOk, PromptIcon::kError});
    }
}

void MainFrame::OpenFile(const std::string& path) {
    OpenFile(path, nullptr);
}

// Returns false only when Load fails, which leaves `failure` filled by Load. An empty path, a file
// that is already open, or a factory with no window all return true. A file that is already open
// is only brought forward.
bool MainFrame::OpenFile(const std::string& path, std::string* failure) {
    if (path.empty()) {
        return true;
    }
    const std::string identity = FileIdentity(path);
    if (QMdiSubWindow* open = FindOpen(identity)) {
        area_->setActiveSubWindow(open);
        RecordingShown(identity);
        return true;
    }
    std::unique_ptr<RecordingWindow> window = factory_.Create(*actions_, printer_);
    if (!window) {
        return true;  // the factory has said why, in a box of its own
    }
    const QMdiSubWindow* current = area_->currentSubWindow();
    // A new window opens maximised when there is no current window or the current one is
    // maximised.
    const bool maximised = current == nullptr || current->isMaximized();
    RecordingWindow* view = window.get();
    // addSubWindow does not show the child. Until show below, Shown treats it as hidden, so
    // FindOpen, ShownWindows and the menus ignore a window that is still loading.
    QMdiSubWindow* child = area_->addSubWindow(window.release());
    child->setAttribute(Qt::WA_DeleteOnClose);
    // The file stays bytes: Qt's text of a name that is not valid in the file-system encoding
    // would name another file. The title is one line that nothing in the name turns around,
    // and the frame's title when the window is maximised.
    child->setWindowTitle(WindowTitleName(identity));
    child->setProperty(kFileProperty, QByteArray::fromStdString(identity));
    // Once a closed window is gone, the menus and command states follow what is left.
    connect(
        child, &QObject::destroyed, this, [this] { OnCurrentWindowChanged(); },
        Qt::QueuedConnection);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = view->Load(identity, failure);
    QApplication::restoreOverrideCursor();
    if (!loaded) {
        // The failed child is removed and deleted right away, and the refresh that follows sees
        // only the windows that remain.
        area_->removeSubWindow(child);
        delete child;
        OnCurrentWindowChanged();
        return false;
    }
    if (maximised) {
        child->showMaximized();
    } else {
        child->show();
    }
    area_->setActiveSubWindow(child);
    view->setFocus();
    OnCurrentWindowChanged();
    RecordingShown(identity);
    return true;
}

void MainFrame::RecordingShown(const std::string& identity) {
    // A file handed over or opened while the end waits for a print command is one the user
    // wants to see: the window it was shown in does not go when the command ends.
    endWait_->CallOff();
    if (shown_) {
        // shown_ is optional and receives the identity of each file shown, whether newly opened or
        // already open.
        shown_(identity);
    }
}

void MainFrame::OnFileOpen() {
    // Letter case is open: files written on other systems carry lower-case extensions.
    const std::optional<std::string> file =
        prompt_.ChooseOpenFile("Open", {{"VORA Files", {"*.VOR", "*.VOF", "*.VOF2"}}});
    // A cancelled dialog returns no file and does nothing.
    if (file) {
        OpenFile(*file);
    }
}

void MainFrame::BringToFront() {
    // A minimised frame is restored first, because raise and activate do not bring it back.
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

void MainFrame::ShowWithStoredPlacement() {
    const std::vector<QRect> screens = AvailableScreens();
    const std::optional<FramePlacement> stored = FrameLayoutStore::LoadPlacement();
    QRect normal;
    if (stored) {
        normal = stored->normal;
    } else if (!screens.empty()) {
        // On a 1920x1040 available area at 0,0, this gives 100,100 with a size of 1720x840.
        normal = screens.front().adjusted(kDefaultMargin, kDefaultMargin, -kDefaultMargin,
                                          -kDefaultMargin);
    } else {
        normal = geometry();
    }
    setGeometry(ClampToScreens(normal, screens, kMinimumHeight));
    // Only a maximised state is restored. A stored minimised state opens the frame normally.
    if (stored && stored->showState == FramePlacement::kShowMaximized) {
        showMaximized();
    } else {
        show();
    }
}

void MainFrame::OnCommand(int id) {
    switch (id) {
        case command::kOpen:
            OnFileOpen();
            return;
        case command::kClose:
            // Closing acts only on a shown current window, never on one that is still loading.
            if (QMdiSubWindow* current = area_->currentSubWindow(); current && Shown(current)) {
                current->close();
            }
            return;
        case command::kExit:
            close();
            return;
        case command::kStandardToolbar:
        case command::kAdvancedToolbar:
            ToggleBand(id);
            return;
        case command::kStatusBar:
            ToggleStatusBar();
            return;
        case command::kCascade:
            Cascade();
            return;
        case command::kTileHorizontally:
        case command::kTileVertically:
            Tile(id);
            return;
        case command::kPreferences:
            OnPreferences();
            return;
        case command::kAbout:
            OnAbout();
            return;
        default:
            // Any other id goes to the current recording window. With no such window, the command
            // is dropped.
            if (RecordingWindow* current = CurrentRecording()) {
                current->OnCommand(id);
            }
    }
}

void MainFrame::OnPreferences() {
    const PreferencesOutcome outcome = PreferencesCommand(prompt_, modal_).Run(this);
    // A Preferences command that did not run leaves the scales unchanged. Once it ran, the scale
    // checks follow the outcome whether or not it saved.
    if (!outcome.ran) {
        return;
    }
    if (outcome.saved) {
        // Each window reloads once, in list order; none is activated, so the current one
        // stays current.
        for (QMdiSubWindow* window : ShownWindows()) {
            if (auto* recording = dynamic_cast<RecordingWindow*>(window->widget())) {
                recording->OnCommand(command::kSettingsChanged);
            }
        }
    }
    actions_->ShowScales(outcome.cmPerMinute, outcome.hrScale);
}

void MainFrame::OnAbout() {
    CAboutDlg about(prompt_, this);
    modal_.Run(about);
}

namespace {

// The size no recording window may be made smaller than.
QSize LargestMinimum(const QList<QMdiSubWindow*>& windows) {
    // Starts from an invalid QSize, and each window can only widen or heighten it. The result is
    // the largest minimum width and the largest minimum height, which may come from different
    // windows.
    QSize minimum;
    for (const QMdiSubWindow* window : windows) {
        minimum = minimum.expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize());
    }
    return minimum;
}

void Place(const QList<QMdiSubWindow*>& windows, const std::vector<QRect>& places) {
    for (size_t i = 0; i < places.size(); ++i) {
        QMdiSubWindow* window = windows[static_cast<qsizetype>(i)];
        // showNormal comes first so that a maximised window takes the new geometry.
        window->showNormal();
        window->setGeometry(places[i]);
    }
}

}  // namespace

void MainFrame::Tile(int id) {
    const QList<QMdiSubWindow*> windows = ShownWindows();
    // Horizontal tiling gives rows and vertical tiling gives columns, all within the area's
    // viewport.
    Place(windows, TileRects(area_->viewport()->rect(), static_cast<int>(windows.size()),
                             id == command::kTileHorizontally ? TileDirection::kRows
                                                              : TileDirection::kColumns,
                             LargestMinimum(windows)));
}

void MainFrame::Cascade() {
    const QList<QMdiSubWindow*> windows = ShownWindows();
    if (windows.isEmpty()) {
        return;
    }
    // Each window shows the title bar of the one behind it.
    const int step =
        windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first());
    Place(windows, CascadeRects(area_->viewport()->rect(), static_cast<int>(windows.size()), step,
                                LargestMinimum(windows)));
}

void MainFrame::ToggleBand(int id) {
    const uint32_t band = ToolbarBands::BandOfCommand(id);
    bands_.Toggle(band);
    ApplyBands();
    // The check mark is set from the band's visibility after the toggle, not from the old state
    // flipped.
    actions_->Check(id, bands_.Visible(band));
}

void MainFrame::ToggleStatusBar() {
    const bool shown = !statusBar()->isVisible();
    statusBar()->setVisible(shown);
    actions_->Check(command::kStatusBar, shown);
}

RecordingWindow* MainFrame::CurrentRecording() const {
    const QMdiSubWindow* current = area_->currentSubWindow();
    return current && Shown(current) ? dynamic_cast<RecordingWindow*>(current->widget()) : nullptr;
}

bool MainFrame::Shown(const QMdiSubWindow* window) {
    return !window->isHidden();
}

QList<QMdiSubWindow*> MainFrame::ShownWindows() const {
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* window : area_->subWindowList()) {
        if (Shown(window)) {
            shown.push_back(window);
        }
    }
    return shown;
}

void MainFrame::OnCurrentWindowChanged() {
    // The recording bar is shown while any shown window exists, even if the current subwindow is
    // not a recording.
    const bool recording = !ShownWindows().isEmpty();
    if (recording != recordingMenusShown_) {
        // The bar is rebuilt only on a change. clear takes the menus off the bar, but the frame
        // still owns them and adds them back later.
        menuBar()->clear();
        for (QMenu* menu : recording ? recordingMenus_ : noRecordingMenus_) {
            menuBar()->addMenu(menu);
        }
        recordingMenusShown_ = recording;
    }
    if (RecordingWindow* current = CurrentRecording()) {
        current->UpdateCommands(*actions_);
    } else {
        // With no current recording, the commands that need one are disabled.
        actions_->DisableRecordingCommands();
    }
}

// Rebuilt each time the menu opens, so the list and the check on the current window match the
// windows at that moment.
void MainFrame::FillWindowMenu() {
    windowMenu_->clear();
    AddWindowCommands(*actions_, windowMenu_);
    const QList<QMdiSubWindow*> windows = ShownWindows();
    if (windows.isEmpty()) {
        return;
    }
    windowMenu_->addSeparator();
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* item = windowMenu_->addAction(
            QString("&%1 %2").arg(number++).arg(MenuEntryName(FileOf(window))));
        item->setCheckable(true);
        item->setChecked(window == area_->currentSubWindow());
        // The item outlives a turn of the menu: its window may be closed or gone by then.
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window && Shown(window)) {
                area_->setActiveSubWindow(window);
            }
        });
    }
}

bool MainFrame::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip &&
        static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
        statusBar()->showMessage(kReady);
        return true;
    }
    return QMainWindow::event(event);
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // A printout still being handed to a queue holds the end; the wait closes the frame again.
    if (!endWait_->MayClose()) {
        event->ignore();
        return;
    }
    // The layout is saved before the base class accepts the close, while the frame's geometry is
    // still valid.
    const std::string layoutFailure = SaveLayout();
    QMainWindow::closeEvent(event);
    // closed_ is called only for an accepted close, with the save failure text, or an empty string
    // on success.
    if (event->isAccepted() && closed_) {
        closed_(layoutFailure);
    }
}

std::string MainFrame::SaveLayout() {
    FramePlacement placement;
    placement.showState = isMaximized()   ? FramePlacement::kShowMaximized
                          : isMinimized() ? FramePlacement::kShowMinimized
                                          : FramePlacement::kShowNormal;
    // normalGeometry keeps the restored rectangle while the frame is maximised or minimised.
    // geometry is used only when normalGeometry is empty.
    placement.normal = normalGeometry().isEmpty() ? geometry() : normalGeometry();
    bands_.SetWidth(ToolbarBands::kMenuBand, menuBar()->width());
    bands_.SetWidth(ToolbarBands::kStandardBand, standard_->width());
    bands_.SetWidth(ToolbarBands::kAdvancedBand, advanced_->width());
    const DWORD saved = FrameLayoutStore::Save(placement, bands_);
    if (saved == ERROR_SUCCESS) {
        return "";
    }
    const std::string failure =
        vora::text::FileFailureText("The window's place and toolbars cannot be saved in",
                                    RegHiveFilePath(HKEY_CURRENT_USER), HResultFromWin32(saved));
    // The failure is shown here and is also returned, so closeEvent can pass it on to closed_.
    prompt_.ShowMessage({failure, "Error", PromptButtons::kOk, PromptIcon::kError});
    return failure;
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted; other drags get no drop cursor.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    for (const QUrl& url : urls) {
        // Non-local URLs are skipped. Local ones are turned into native file-name bytes before
        // opening.
        if (url.isLocalFile()) {
            OpenFile(vora::gdi::NativeFileName(url.toLocalFile()));
        }
    }
}

std::string MainFrame::FileOf(const QMdiSubWindow* window) {
    // A window without the property gives an empty string.
    return window->property(kFileProperty).toByteArray().toStdString();
}

QMdiSubWindow* MainFrame::FindOpen(const std::string& identity) const {
    // Only shown windows are searched, so a window that is still loading is never matched.
    for (QMdiSubWindow* window : ShownWindows()) {
        if (FileOf(window) == identity) {
            return window;
        }
    }
    return nullptr;
}
