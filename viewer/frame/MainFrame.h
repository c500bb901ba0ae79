#pragma once
// The viewer's main window: menus, the Standard and Advanced toolbars, the status bar and a
// multiple-document area holding one recording window per open file. The frame opens files
// (the command line, a second start's hand-over, File Open, dropped files), keeps the state
// of every command, hands the commands it does not handle to the current recording window
// and keeps its placement and toolbar layout in the registry. Its close waits for the
// printouts still being handed to a print queue (HandOverEndWait).
#include <QList>
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui-qt/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "viewer/commands/FrameActions.h"
#include "viewer/frame/RecordingWindow.h"
#include "viewer/frame/ToolbarBands.h"
#include "viewer/print/SharedPrinter.h"

class HandOverEndWait;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class MainFrame : public QMainWindow {
  public:
    static constexpr int kMinimumHeight = 300;

    // The preferences and the about box run through `modal`.
    MainFrame(Prompt& prompt, RecordingWindowFactory& factory,
              ModalRunner& modal = DefaultModalRunner());
    ~MainFrame() override;

    // Opens each file named on a command line, relative names taken from `baseDirectory`;
    // the arguments are parsed as they are, never split again. Empty names are skipped; a
    // bad command line, help or version shows its text in a box. The files that cannot be
    // opened are reported together, in one error box after the others are open.
    void ProcessCommandLine(const std::vector<std::string>& arguments,
                            const std::filesystem::path& baseDirectory);
    // Activates the window of a file already open (the same file however its path is
    // spelt), else creates a recording window and loads the file into it; a window whose
    // load failed is destroyed. An empty path does nothing.
    void OpenFile(const std::string& path);
    // File Open: the chooser, then OpenFile.
    void OnFileOpen();
    // Brings the frame to the user, restoring it when minimised.
    void BringToFront();
    // Shows the frame where it was left: the stored placement when it passes its checks
    // (kept on the screens; a minimised one comes back normal), else the primary screen's
    // work area less 100 pixels on every side.
    void ShowWithStoredPlacement();
    // Runs one menu or toolbar command; the commands the frame does not handle go to the
    // current recording window, if any.
    void OnCommand(int id);

    // Called with the file's identity each time OpenFile shows a recording window.
    void OnFileShown(std::function<void(const std::string&)> shown) { shown_ = std::move(shown); }
    // Called each time the frame has closed, with why its window layout could not be saved
    // ("" when it was); the box has already said so.
    void OnClosed(std::function<void(const std::string&)> closed) { closed_ = std::move(closed); }

    QMdiArea* Area() const { return area_; }
    const FrameActions& Actions() const { return *actions_; }
    const ToolbarBands& Bands() const { return bands_; }
    QToolBar* Toolbar(uint32_t band) const;
    QMenu* WindowMenu() const { return windowMenu_; }
    // The printer the recording windows share.
    SharedPrinter& Printer() { return printer_; }
    // What the frame's close waits for before it ends the viewer, and the end by a signal.
    HandOverEndWait& EndWait() { return *endWait_; }
    // The file a recording window shows, as OpenFile identified it.
    static std::string FileOf(const QMdiSubWindow* window);

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // OpenFile; false when the file could not be opened, with why in `failure` when one is
    // given (else in the window's own error box).
    bool OpenFile(const std::string& path, std::string* failure);
    // A recording window was shown or made current for `identity`.
    void RecordingShown(const std::string& identity);
    QMdiSubWindow* FindOpen(const std::string& identity) const;
    // A window the user sees: one closed a moment ago stays in the area, hidden, until it is
    // deleted, and one still loading is not shown yet. Neither is found, listed, arranged or
    // sent commands.
    static bool Shown(const QMdiSubWindow* window);
    QList<QMdiSubWindow*> ShownWindows() const;
    RecordingWindow* CurrentRecording() const;
    void BuildMenus();
    void BuildToolbars();
    void ApplyBands();
    void OnCurrentWindowChanged();
    void FillWindowMenu();
    void Tile(int id);
    void Cascade();
    void ToggleBand(int id);
    void ToggleStatusBar();
    // Why the layout could not be saved, also shown in a box; "" when it was.
    std::string SaveLayout();
    void OnPreferences();
    void OnAbout();

    Prompt& prompt_;
    RecordingWindowFactory& factory_;
    ModalRunner& modal_;
    SharedPrinter printer_;
    QMdiArea* area_;
    HandOverEndWait* endWait_;  // a child of the frame
    std::unique_ptr<FrameActions> actions_;
    ToolbarBands bands_;
    QToolBar* standard_ = nullptr;
    QToolBar* advanced_ = nullptr;
    std::vector<QMenu*> noRecordingMenus_;
    std::vector<QMenu*> recordingMenus_;
    QMenu* windowMenu_ = nullptr;
    bool recordingMenusShown_ = false;
    std::function<void(const std::string&)> shown_;
    std::function<void(const std::string&)> closed_;
};

// How OpenFile tells two paths of one file apart: the canonical path (symbolic links,
// "." and ".." resolved) when the file exists, else the absolute path made normal.
std::string FileIdentity(const std::string& path);
