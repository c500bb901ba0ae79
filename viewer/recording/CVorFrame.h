#pragma once
// A recording window: the frame's child for one open file, whose client is the view that
// hosts the display, or the print preview in its place (241 toggles it; Close, Print and
// the settings change leave it first). It passes the frame's commands and focus on to the
// view, keeps the preview's command states (241 checked while previewing, the view commands
// disabled then) and keeps a height at which the chart stays readable.
#include <memory>

#include "viewer/frame/RecordingWindow.h"
#include "viewer/recording/CVorView.h"

class FrameActions;
class PrintPreview;
class QStackedLayout;

class CVorFrame : public RecordingWindow {
  public:
    static constexpr int kMinimumHeight = 200;
    // Wide enough for the title bar's buttons and the start of its title.
    static constexpr int kMinimumWidth = 320;

    // The window with its view and the view's composite view; null, after the fatal box,
    // when the composite view cannot be created.
    static std::unique_ptr<CVorFrame> Create(const CVorView::Context& context);

    void OnCommand(int id) override;
    void UpdateCommands(const FrameActions& actions) override;

    CVorView& View() const { return *view_; }
    bool Previewing() const { return preview_ != nullptr; }
    // The preview while it is shown, else null.
    PrintPreview* Preview() const { return preview_; }

  protected:
    bool LoadFile(const std::string& path, std::string* failure) override {
        return view_->Load(path, failure);
    }

  private:
    explicit CVorFrame(const CVorView::Context& context);
    void EnterPreview();
    void LeavePreview();
    void UpdatePreviewCommands();

    const FrameActions& actions_;
    QStackedLayout* client_;
    CVorView* view_;
    PrintPreview* preview_ = nullptr;
};

class CVorFrameFactory : public RecordingWindowFactory {
  public:
    // `spoolFolder`: where a printout for a print queue waits.
    CVorFrameFactory(Prompt& prompt, std::string spoolFolder,
                     DisplayFactories factories = DisplayFactories::Registered())
        : prompt_(prompt), spoolFolder_(std::move(spoolFolder)), factories_(std::move(factories)) {}
    std::unique_ptr<RecordingWindow> Create(const FrameActions& actions,
                                            SharedPrinter& printer) override;

  private:
    Prompt& prompt_;
    std::string spoolFolder_;
    DisplayFactories factories_;
};
