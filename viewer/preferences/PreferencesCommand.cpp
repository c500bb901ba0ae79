/*
 * Creates and loads a settings object and runs the sheet modally until Cancel or a successful
 * save. The outcome reports whether it ran, whether it saved, and which scales are in force.
 */
#include "viewer/preferences/PreferencesCommand.h"

#include <iostream>

#include "platform/com/ComCreate.h"
#include "viewer/failures/FailureText.h"
#include "viewer/failures/FatalErrorBoxes.h"
#include "viewer/preferences/CPrefPropSheet.h"

namespace {

void ReadScales(IViewConfiguration& settings, PreferencesOutcome& outcome) {
    settings.get_TimeScale(&outcome.cmPerMinute);
    settings.get_HRScaleType(&outcome.hrScale);
}

}  // namespace

PreferencesOutcome PreferencesCommand::Run(QWidget* owner) {
    PreferencesOutcome outcome;
    ComPtr<IViewConfiguration> settings;
    HRESULT hr = CoCreateInstance(CLSID_ViewConfiguration, &settings);
    // A call that reports success but leaves no object is reported as E_POINTER.
    if (FAILED(hr) || !settings) {
        FatalErrorBoxes(&prompt_, std::cerr)
            .ReportFatalComError(__FILE__, __LINE__,
                                 "Failed to create instance of ViewConfiguration object",
                                 FAILED(hr) ? hr : E_POINTER);
        return outcome;
    }
    LoadViewSettings(*settings);
    outcome.ran = true;
    ReadScales(*settings, outcome);

    CPrefPropSheet sheet(*settings, owner);
    while (modal_.Run(sheet) == QDialog::Accepted) {
        // The choices reach the settings object before the save. If the save fails and the user
        // then cancels, the object keeps them unsaved and the outcome keeps the scales read at
        // load.
        sheet.Apply();
        ForgetEarlierFailure();
        hr = SaveViewSettings(*settings);
        if (SUCCEEDED(hr)) {
            outcome.saved = true;
            ReadScales(*settings, outcome);
            return outcome;
        }
        // The choices stay on the sheet: the user may try again or cancel.
        prompt_.ShowMessage({FailureText(hr), "Error", PromptButtons::kOk, PromptIcon::kError});
    }
    return outcome;
}
