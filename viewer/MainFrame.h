#pragma once
// The viewer's main window: a multiple-document area holding one recording window per open
// file. This frame opens files (the command line, a second start's hand-over, File Open);
// its menus, toolbars and saved layout are still to come.
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Prompt.h"
#include "viewer/RecordingWindow.h"

class QMdiArea;
class QMdiSubWindow;

class MainFrame : public QMainWindow {
  public:
    MainFrame(Prompt& prompt, RecordingWindowFactory& factory);

    // Opens each file named on a command line, relative names taken from `baseDirectory`;
    // the arguments are parsed as they are, never split again. Empty names are skipped; a
    // bad command line, help or version shows its text in a box.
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

    // Called with the file's identity each time OpenFile shows a recording window.
    void OnFileShown(std::function<void(const std::string&)> shown) { shown_ = std::move(shown); }

    QMdiArea* Area() const { return area_; }
    // The file a recording window shows, as OpenFile identified it.
    static std::string FileOf(const QMdiSubWindow* window);

  private:
    QMdiSubWindow* FindOpen(const std::string& identity) const;

    Prompt& prompt_;
    RecordingWindowFactory& factory_;
    QMdiArea* area_;
    std::function<void(const std::string&)> shown_;
};

// How OpenFile tells two paths of one file apart: the canonical path (symbolic links,
// "." and ".." resolved) when the file exists, else the absolute path made normal.
std::string FileIdentity(const std::string& path);
