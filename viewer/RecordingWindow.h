#pragma once
// One open recording inside the main frame. The frame creates it through a
// RecordingWindowFactory and loads it once; a window whose load failed is destroyed at once.
#include <QWidget>
#include <memory>
#include <string>

class RecordingWindow : public QWidget {
  public:
    using QWidget::QWidget;
    // Loads the recording, showing its own error and warning boxes; false when there is
    // nothing to show.
    virtual bool Load(const std::string& path) = 0;
};

class RecordingWindowFactory {
  public:
    virtual ~RecordingWindowFactory() = default;
    // A new window, or null when none can be created (the factory has said why).
    virtual std::unique_ptr<RecordingWindow> Create() = 0;
};
