#pragma once
// The Preferences command: loads the stored view settings (the user's, else the machine's
// defaults), runs the sheet, and on OK saves them for the user. A save that fails says so
// and leaves the sheet open; Cancel writes nothing.
#include <QWidget>

#include "interfaces/VorVisual.h"
#include "platform/ui-qt/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "viewer/preferences/ViewSettings.h"

struct PreferencesOutcome {
    bool ran = false;    // false: the settings object could not be created (the box said so)
    bool saved = false;  // the user confirmed and the settings were stored
    // The scales in force afterwards: the saved ones, else the ones loaded.
    LONG cmPerMinute = 0;  // paper speed
    EHRScale hrScale = hrs50to210;
};

class PreferencesCommand {
  public:
    PreferencesCommand(Prompt& prompt, ModalRunner& modal) : prompt_(prompt), modal_(modal) {}

    PreferencesOutcome Run(QWidget* owner);

  private:
    Prompt& prompt_;
    ModalRunner& modal_;
};
