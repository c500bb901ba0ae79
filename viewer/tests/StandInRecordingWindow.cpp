/*
 * Loads a recording file through a recording object created by name, shows only the file's path in
 * a plain-text label, and enables every recording command, so frame tests need no display. Load
 * failures go to the caller's failure string when one is given, and to an error box otherwise. A
 * load that succeeds with warnings still keeps the window after a warning box. The factory ignores
 * the frame's actions and printer and gives each window the same prompt.
 */
#include "viewer/tests/StandInRecordingWindow.h"

#include <QVBoxLayout>

#include "interfaces/Storage.h"
#include "platform/com/ComCreate.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/commands/FrameActions.h"
#include "viewer/failures/FailureText.h"

StandInRecordingWindow::StandInRecordingWindow(Prompt& prompt)
    : prompt_(prompt), label_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    // Plain text, so a path that looks like markup is shown as it stands rather than rendered.
    label_->setTextFormat(Qt::PlainText);
    layout->addWidget(label_);
}

bool StandInRecordingWindow::LoadFile(const std::string& path, std::string* failure) {
    ComPtr<IRecording> recording;
    HRESULT hr = CoCreateInstance("VORAStorage.Recording", &recording);
    if (SUCCEEDED(hr)) {
        hr = recording->LoadFromFile(Bstr(path));
    }
    // With a failure string the caller reports the error, so no box is shown here; without one,
    // the box below is the only report.
    if (FAILED(hr) && failure != nullptr) {
        *failure = FailureText(hr);
        return false;
    }
    if (FAILED(hr)) {
        ShowBox(FailureText(hr), "Error", PromptIcon::kError);
        return false;
    }
    // S_FALSE passes the FAILED checks above because it is a success code, so the path is still
    // shown after the warning.
    if (hr == S_FALSE) {
        ShowBox("There was a problem opening the recording.\nPlease review Event Log for details.",
                "Warning", PromptIcon::kExclamation);
    }
    label_->setText(QString::fromStdString(path));
    return true;
}

void StandInRecordingWindow::ShowBox(const std::string& text, const char* caption,
                                     PromptIcon icon) {
    prompt_.ShowMessage({text, caption, PromptButtons::kOk, icon});
}

void StandInRecordingWindow::UpdateCommands(const FrameActions& actions) {
    command::EachWith(command::kNeedsRecording, 0,
                      [&actions](int id) { actions.Enable(id, true); });
}

std::unique_ptr<RecordingWindow> StandInRecordingWindowFactory::Create(const FrameActions&,
                                                                       SharedPrinter&) {
    return std::make_unique<StandInRecordingWindow>(prompt_);
}
