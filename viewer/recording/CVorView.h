#pragma once
// The client of a recording window: it hosts the display's composite view, loads the file
// into it (the display's own load, through its Path), runs the View menu and the scale
// commands on it, keeps their check marks in the frame's command states, sends the file it
// shows (anonymized, by mail), and owns the recording's printout object. Failures are shown in the
// view's error box; a window that shows a recording keeps it whatever a later call does.
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "interfaces/VorVisual.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/ui/Prompt.h"
#include "viewer/recording/DisplayFactories.h"
#include "viewer/send/FileStamp.h"

class FrameActions;
class SharedPrinter;
class MultiViewEventSink;
class PrintoutPages;

class CVorView : public QWidget {
  public:
    // What every recording window shares with the frame.
    struct Context {
        Prompt& prompt;
        const FrameActions& actions;
        SharedPrinter& printer;
        // Where a printout for a print queue waits (RunPrintJob).
        std::string spoolFolder;
        DisplayFactories factories = DisplayFactories::Registered();
    };

    // Creates the printout object; without one the window shows recordings all the same.
    CVorView(const Context& context, QWidget* parent);
    ~CVorView() override;

    // Creates the composite view inside this window and listens to it. False, after the
    // fatal box, when it cannot be created.
    bool CreateControl();
    // Loads the file through the composite view. False when nothing can be shown, after the
    // error box or, when `failure` is given, with its text there; a load with warnings shows
    // its warning box and the recording.
    bool Load(const std::string& path, std::string* failure = nullptr);
    // The window became the current one: enables the commands it handles and sets their
    // check marks.
    void OnFocus();
    // A command of the menus or toolbars, Print (57607) among them, or the frame's settings
    // change (238).
    void OnCommand(int id);
    // Sets the check marks of the view commands from the composite view; nothing before a
    // file is loaded.
    void UpdateViewMenu();

    bool Loaded() const { return loaded_; }
    IMultiView* MultiView() const { return view_.Get(); }
    // Null when the printout object could not be created.
    IPlotPrintout* Printout() const { return printout_.Get(); }
    // The printout's pages for printing and the preview; null without a printout object.
    PrintoutPages* Pages() const { return pages_.get(); }
    Prompt& Prompter() const { return context_.prompt; }
    SharedPrinter& Printer() const { return context_.printer; }

  private:
    HRESULT LoadConfiguration();
    HRESULT SaveConfiguration();
    HRESULT ShowLoaded();
    HRESULT ReapplySettings();
    void Print();
    // The recording's title, its file's name when it has none.
    std::string JobTitle() const;
    HRESULT Send();
    void Unsubscribe();
    void ShowError(const std::string& text);
    void ShowWarning(const std::string& text);
    // Runs a handler; a failure or an exception becomes the error box.
    template <class Handler>
    void Guarded(Handler&& handler);

    Context context_;
    ComPtr<IMultiView> view_;
    ComPtr<IPlotPrintout> printout_;
    std::unique_ptr<PrintoutPages> pages_;
    std::string path_;
    std::optional<FileStamp> loadedStamp_;
    ComPtr<MultiViewEventSink> sink_;
    ComPtr<IConnectionPoint> eventPoint_;
    DWORD eventCookie_ = 0;
    bool loaded_ = false;
};
