#pragma once
// One open recording inside the main frame. The frame creates it through a
// RecordingWindowFactory and loads it once; a window whose load failed is destroyed at once.
#include <QWidget>
#include <memory>
#include <string>

class FrameActions;
class SharedPrinter;

class RecordingWindow : public QWidget {
  public:
    using QWidget::QWidget;
    // Loads the recording, showing its own warning boxes; false when there is nothing to
    // show. Why it failed goes to `failure` when one is given (the caller reports it with
    // others), else into the window's own error box.
    bool Load(const std::string& path, std::string* failure = nullptr) {
        return LoadFile(path, failure);
    }
    // A command of the menus or toolbars that the frame leaves to the current window.
    virtual void OnCommand(int id) = 0;
    // Sets the enabled and checked states of the commands this window handles; the frame
    // calls it whenever the window becomes the current one.
    virtual void UpdateCommands(const FrameActions& actions) = 0;

  protected:
    virtual bool LoadFile(const std::string& path, std::string* failure) = 0;
};

class RecordingWindowFactory {
  public:
    virtual ~RecordingWindowFactory() = default;
    // A new window that keeps its commands' states in the frame's `actions` and prints on
    // the frame's shared `printer`; null when none can be created (the factory has said why).
    virtual std::unique_ptr<RecordingWindow> Create(const FrameActions& actions,
                                                    SharedPrinter& printer) = 0;
};
