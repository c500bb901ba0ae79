#pragma once
// A recording window: the frame's child for one open file, whose client is the view that
// hosts the display. It passes the frame's commands and focus on to its client and keeps a
// height at which the chart stays readable.
#include <memory>

#include "viewer/CVorView.h"
#include "viewer/RecordingWindow.h"

class QStackedLayout;

class CVorFrame : public RecordingWindow {
  public:
    static constexpr int kMinimumHeight = 200;
    // Wide enough for the title bar's buttons and the start of its title.
    static constexpr int kMinimumWidth = 320;

    // The window with its view and the view's composite view; null, after the fatal box,
    // when the composite view cannot be created.
    static std::unique_ptr<CVorFrame> Create(const CVorView::Context& context);

    bool Load(const std::string& path) override { return view_->Load(path); }
    void OnCommand(int id) override { view_->OnCommand(id); }
    void UpdateCommands(const FrameActions& actions) override;

    CVorView& View() const { return *view_; }

  private:
    explicit CVorFrame(const CVorView::Context& context);

    QStackedLayout* client_;
    CVorView* view_;
};

class CVorFrameFactory : public RecordingWindowFactory {
  public:
    explicit CVorFrameFactory(Prompt& prompt,
                              DisplayFactories factories = DisplayFactories::Registered())
        : prompt_(prompt), factories_(std::move(factories)) {}
    std::unique_ptr<RecordingWindow> Create(const FrameActions& actions,
                                            SharedPrinter& printer) override;

  private:
    Prompt& prompt_;
    DisplayFactories factories_;
};
