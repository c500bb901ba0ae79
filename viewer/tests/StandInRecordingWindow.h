#pragma once
// A recording window for the frame's own tests: it loads its file into a recording object,
// shows only its path and keeps the commands it receives, so the frame is tested without
// the display.
#include <QLabel>
#include <vector>

#include "platform/ui/Prompt.h"
#include "viewer/frame/RecordingWindow.h"

class StandInRecordingWindow : public RecordingWindow {
  public:
    explicit StandInRecordingWindow(Prompt& prompt);

    // Keeps the commands it receives, for tests.
    void OnCommand(int id) override { commands_.push_back(id); }
    // Enables every recording command.
    void UpdateCommands(const FrameActions& actions) override;
    const std::vector<int>& Commands() const { return commands_; }

  protected:
    // The error box ("Error") on a failed load, the warning box ("Warning") after a load
    // with warnings.
    bool LoadFile(const std::string& path, std::string* failure) override;

  private:
    void ShowBox(const std::string& text, const char* caption, PromptIcon icon);

    Prompt& prompt_;
    QLabel* label_;
    std::vector<int> commands_;
};

class StandInRecordingWindowFactory : public RecordingWindowFactory {
  public:
    explicit StandInRecordingWindowFactory(Prompt& prompt) : prompt_(prompt) {}
    std::unique_ptr<RecordingWindow> Create(const FrameActions& actions,
                                            SharedPrinter& printer) override;

  private:
    Prompt& prompt_;
};
