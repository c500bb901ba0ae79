/*
 * Hosts the composite view control made through the context's DisplayFactories, loads a recording
 * into it, runs its commands, prints through the shared printer and sends the file. The
 * constructor makes the printout object and its pages. CreateControl must succeed before Load can
 * do anything, because every later method returns early while view_ is null. A successful Load
 * sets loaded_ through ShowLoaded, which also hands the view's recording and configuration to the
 * printout. OnFocus, OnCommand and UpdateViewMenu do nothing until then, and failures after that
 * point reach the error box through Guarded.
 */
#include "viewer/recording/CVorView.h"

#include <QVBoxLayout>
#include <iostream>
#include <new>

#include "platform/com/ComCreate.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/commands/FrameActions.h"
#include "viewer/failures/FailureText.h"
#include "viewer/failures/FatalErrorBoxes.h"
#include "viewer/preferences/ViewSettings.h"
#include "viewer/print/PlotPrintoutPages.h"
#include "viewer/print/PrintCommand.h"
#include "viewer/print/PrintRun.h"
#include "viewer/recording/CallResult.h"
#include "viewer/recording/MultiViewEventSink.h"
#include "viewer/recording/ViewCommands.h"
#include "viewer/send/SendJob.h"

namespace {

// The ProgID handed to the control factory in CreateControl.
constexpr char kMultiViewProgId[] = "VorVisual.MultiView.1";
// Shown as a warning, not an error, when put_Path returns S_FALSE; the recording is still shown.
constexpr char kWarnedLoad[] =
    "There was a problem opening the recording.\nPlease review Event Log for details.";
constexpr char kErrorCaption[] = "Error";
constexpr char kWarningCaption[] = "Warning";
// The recording's start is 5 minutes before the right edge of the main plot.
constexpr LONG kLoadedOffset = 300000;

}  // namespace

// The control is created by ProgID and the printout by CLSID_PlotPrintout through
// CoCreateInstance; tests replace either function with a fake.
DisplayFactories DisplayFactories::Registered() {
    DisplayFactories factories;
    factories.control = [](const std::string& progId, IUnknown** control) {
        return CoCreateInstance(progId, control);
    };
    factories.printout = [](IUnknown** printout) {
        return CoCreateInstance(CLSID_PlotPrintout, printout);
    };
    return factories;
}

CVorView::CVorView(const Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ComPtr<IUnknown> printout;
    // A missing factory, a failed call, a null object or a failed QueryInterface all leave
    // printout_ null; pages_ then stays null, so Print and the preview are unavailable while the
    // window still shows recordings.
    if (context_.factories.printout && SUCCEEDED(context_.factories.printout(&printout)) &&
        printout) {
        printout->QueryInterface(IPlotPrintout::iid, printout_.AsVoidOut());
    }
    if (printout_) {
        pages_ = std::make_unique<PlotPrintoutPages>(printout_);
    } else {
        std::cerr << "voraviewer: the printout object cannot be created; printing is not "
                     "possible in this window.\n";
    }
}

// Unadvises first, so the connection point stops holding the sink once the view is gone.
CVorView::~CVorView() {
    Unsubscribe();
}

// Drops any earlier subscription and view_ first, so a repeated call starts clean; on failure
// view_ stays null and Load returns false.
bool CVorView::CreateControl() {
    Unsubscribe();
    view_ = nullptr;
    ComPtr<IUnknown> control;
    ComPtr<IWindowedControl> windowed;
    ComPtr<IMultiView> view;
    QWidget* widget = nullptr;
    // With no control factory the chain starts as E_POINTER, so it ends in the fatal box like any
    // other failure.
    HRESULT hr = context_.factories.control ? context_.factories.control(kMultiViewProgId, &control)
                                            : E_POINTER;
    // Each step runs only when the one before it succeeded, and NotNull turns a success that
    // handed out nothing into E_POINTER.
    hr = NotNull(hr, control);
    if (SUCCEEDED(hr)) {
        hr = control->QueryInterface(IWindowedControl::iid, windowed.AsVoidOut());
    }
    if (SUCCEEDED(hr)) {
        hr = control->QueryInterface(IMultiView::iid, view.AsVoidOut());
    }
    if (SUCCEEDED(hr)) {
        hr = NotNull(windowed->CreateWidget(this, &widget), widget);
    }
    if (FAILED(hr)) {
        FatalErrorBoxes(&context_.prompt, std::cerr)
            .ReportFatalComError(__FILE__, __LINE__, "Unable to create MultiView ActiveX control",
                                 hr);
        return false;
    }
    layout()->addWidget(widget);
    view_ = view;
    // The display gets its container; a view that offers no events is hosted all the same.
    ComPtr<IConnectionPointContainer> container;
    sink_ = MultiViewEventSink::CreateObject();
    // The conditions short-circuit. Only a failed Advise clears eventPoint_, so Unsubscribe never
    // unadvises a cookie that was never granted. The control is kept in every case.
    if (sink_ &&
        SUCCEEDED(control->QueryInterface(IConnectionPointContainer::iid, container.AsVoidOut())) &&
        container &&
        SUCCEEDED(container->FindConnectionPoint(DMultiViewEvents::iid, &eventPoint_)) &&
        eventPoint_ && FAILED(eventPoint_->Advise(sink_->Identity(), &eventCookie_))) {
        eventPoint_ = nullptr;
    }
    // Does nothing yet, because loaded_ is still false before any file is loaded.
    UpdateViewMenu();
    return true;
}

// May be called repeatedly; a second call finds eventPoint_ null and only resets the cookie to 0.
void CVorView::Unsubscribe() {
    if (eventPoint_) {
        eventPoint_->Unadvise(eventCookie_);
    }
    eventPoint_ = nullptr;
    eventCookie_ = 0;
}

// fail puts the text in the caller's string when one is given, otherwise shows the error box, and
// always returns false.
bool CVorView::Load(const std::string& path, std::string* failure) {
    const auto fail = [this, failure](const std::string& text) {
        if (failure != nullptr) {
            *failure = text;
        } else {
            ShowError(text);
        }
        return false;
    };
    // Without a created control, Load returns false with no box and leaves failure untouched.
    if (!view_) {
        return false;
    }
    try {
        // The stored settings go into the view's configuration before the file is given to the
        // view.
        HRESULT hr = LoadConfiguration();
        if (FAILED(hr)) {
            return fail(SystemMessageText(hr));
        }
        ForgetEarlierFailure();
        // The stamp of what was loaded: a file changed while it loaded has none, and is never
        // sent as the recording on the screen.
        const std::optional<FileStamp> before = StampOfPath(path);
        hr = view_->put_Path(Bstr(path));
        path_ = path;
        // A file rewritten during put_Path gives two different stamps, so loadedStamp_ becomes
        // nullopt. path_ is recorded even when put_Path fails.
        loadedStamp_ = before == StampOfPath(path) ? before : std::nullopt;
        if (FAILED(hr)) {
            return fail(FailureText(hr));
        }
        // S_FALSE passes FAILED, so a load that only warned goes on to show the recording.
        if (hr == S_FALSE) {
            ShowWarning(kWarnedLoad);
        }
    } catch (const std::bad_alloc&) {
        // Exceptions thrown while loading end in the same failure path as a failed HRESULT, with
        // the system's message text.
        return fail(SystemMessageText(E_OUTOFMEMORY));
    } catch (...) {
        return fail(SystemMessageText(E_FAIL));
    }
    // The recording is shown from here on; what fails now is said and the window stays.
    Guarded([this] { return ShowLoaded(); });
    return true;
}

HRESULT CVorView::ShowLoaded() {
    // The recording is on the screen: the commands work on it whatever fails below.
    loaded_ = true;
    HRESULT hr = view_->put_Offset(kLoadedOffset);
    // The printout shares the view's recording and configuration objects. Without a printout
    // object only the offset is set.
    if (SUCCEEDED(hr) && printout_) {
        ComPtr<IVisual> printoutVisual;
        ComPtr<IVisual> viewVisual;
        ComPtr<IRecording> recording;
        ComPtr<IViewConfiguration> configuration;
        hr = printout_->QueryInterface(IVisual::iid, printoutVisual.AsVoidOut());
        if (SUCCEEDED(hr)) {
            hr = view_->QueryInterface(IVisual::iid, viewVisual.AsVoidOut());
        }
        if (SUCCEEDED(hr)) {
            hr = viewVisual->get_Recording(&recording);
        }
        if (SUCCEEDED(hr)) {
            hr = printoutVisual->put_Recording(recording.Get());
        }
        if (SUCCEEDED(hr)) {
            hr = NotNull(view_->get_Configuration(&configuration), configuration);
        }
        if (SUCCEEDED(hr)) {
            hr = printout_->put_Configuration(configuration.Get());
        }
    }
    // Runs even when a step above failed, since loaded_ is already true.
    UpdateViewMenu();
    return hr;
}

// Fails only when the configuration object cannot be obtained; a failure while reading the stored
// settings becomes a warning, and S_OK is returned.
HRESULT CVorView::LoadConfiguration() {
    ComPtr<IViewConfiguration> configuration;
    const HRESULT hr = NotNull(view_->get_Configuration(&configuration), configuration);
    if (FAILED(hr)) {
        return hr;
    }
    // Damaged stored settings must not keep the recording from the screen: the defaults
    // serve, and the user is told once for this file, with the settings' own failure.
    ForgetEarlierFailure();
    LoadViewSettings(*configuration, [this](HRESULT failure) {
        ShowWarning(FailureText(failure) + "\nThe default settings are used.");
    });
    return S_OK;
}

// Serves as the save step that RunViewCommand calls after a scale change.
HRESULT CVorView::SaveConfiguration() {
    ComPtr<IViewConfiguration> configuration;
    const HRESULT hr = NotNull(view_->get_Configuration(&configuration), configuration);
    return FAILED(hr) ? hr : SaveViewSettings(*configuration);
}

void CVorView::OnFocus() {
    if (!loaded_) {
        return;
    }
    command::EachWith(command::kNeedsRecording, command::kNeedsPrintout,
                      [this](int id) { context_.actions.Enable(id, true); });
    // The frame enables Print preview on its own.
    context_.actions.Enable(command::kPrint, pages_ != nullptr);
    UpdateViewMenu();
}

void CVorView::UpdateViewMenu() {
    if (!view_ || !loaded_) {
        return;
    }
    ViewMenuState state;
    if (SUCCEEDED(ReadViewMenuState(*view_, &state))) {
        ShowViewMenuState(state, context_.actions);
    }
}

void CVorView::OnCommand(int id) {
    if (!view_ || !loaded_) {
        return;
    }
    // Every command is ignored until a control exists and a file is loaded.
    if (id == command::kSettingsChanged) {
        Guarded([this] { return ReapplySettings(); });
        return;
    }
    if (id == command::kPrint) {
        Print();
        return;
    }
    if (id == command::kSend) {
        Guarded([this] { return Send(); });
        return;
    }
    if (command::Has(id, command::kView)) {
        Guarded([this, id] {
            return RunViewCommand(id, *view_, [this] { return SaveConfiguration(); });
        });
        // The check marks are read back even when the command failed, so they match the view's
        // real state.
        UpdateViewMenu();
    }
}

// Reloads the stored settings, then resets the view and then the printout, stopping at the first
// failure.
HRESULT CVorView::ReapplySettings() {
    HRESULT hr = LoadConfiguration();
    if (SUCCEEDED(hr)) {
        hr = view_->Reset();
    }
    if (SUCCEEDED(hr) && printout_) {
        hr = printout_->Reset();
    }
    return hr;
}

void CVorView::Print() {
    // pages_ exists only when printout_ does, so JobTitle can use printout_ without checking it.
    if (!pages_) {
        return;
    }
    RunPrintCommand(*pages_, context_.printer, context_.prompt, JobTitle(), context_.spoolFolder,
                    this);
}

std::string CVorView::JobTitle() const {
    ComPtr<IVisual> visual;
    ComPtr<IRecording> recording;
    Bstr title;
    if (SUCCEEDED(printout_->QueryInterface(IVisual::iid, visual.AsVoidOut())) &&
        SUCCEEDED(visual->get_Recording(&recording)) && recording) {
        recording->get_Title(&title);
    }
    // The title is empty when the printout has no recording or the recording gives no title; path_
    // is passed for the fallback.
    return ::JobTitle(title.IsNull() ? std::string() : title.Str(), path_);
}

template <class Handler>
void CVorView::Guarded(Handler&& handler) {
    HRESULT hr = S_OK;
    try {
        // Clears the previous failure before each handler runs. Only a failed result shows the
        // box, so S_FALSE does not.
        ForgetEarlierFailure();
        hr = handler();
    } catch (const std::bad_alloc&) {
        hr = E_OUTOFMEMORY;
    } catch (...) {
        hr = E_FAIL;
    }
    if (FAILED(hr)) {
        ShowError(FailureText(hr));
    }
}

// The file the composite view shows goes out anonymized; the job reports its own failures.
HRESULT CVorView::Send() {
    // The path is read back from the composite view, not taken from path_, and the stamp recorded
    // at load goes with it.
    Bstr path;
    const HRESULT hr = view_->get_Path(&path);
    if (FAILED(hr)) {
        return hr;
    }
    SendJob::Start(path.Str(), loadedStamp_, this, context_.prompt);
    return S_OK;
}

void CVorView::ShowError(const std::string& text) {
    context_.prompt.ShowMessage({text, kErrorCaption, PromptButtons::kOk, PromptIcon::kError});
}

void CVorView::ShowWarning(const std::string& text) {
    context_.prompt.ShowMessage(
        {text, kWarningCaption, PromptButtons::kOk, PromptIcon::kExclamation});
}
