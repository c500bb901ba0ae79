#pragma once
// A recording window that loads its file into a recording object and shows only its path:
// the frame's stand-in until the real recording window exists.
#include <QLabel>

#include "platform/ui/Prompt.h"
#include "viewer/RecordingWindow.h"

class StandInRecordingWindow : public RecordingWindow {
  public:
    explicit StandInRecordingWindow(Prompt& prompt);

    // The error box ("Error") on a failed load, the warning box ("Warning") after a load
    // with warnings.
    bool Load(const std::string& path) override;

  private:
    void ShowBox(const std::string& text, const char* caption, PromptIcon icon);

    Prompt& prompt_;
    QLabel* label_;
};

class StandInRecordingWindowFactory : public RecordingWindowFactory {
  public:
    explicit StandInRecordingWindowFactory(Prompt& prompt) : prompt_(prompt) {}
    std::unique_ptr<RecordingWindow> Create() override;

  private:
    Prompt& prompt_;
};
