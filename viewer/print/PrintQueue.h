#pragma once
// Hands a finished printout to a print queue through the system's print command, with the
// job's title and the copies, collation, sides and colour of the settings.
#include <string>

#include "platform/ui/Prompt.h"

// True when the queue took the job; else false with the system's reason in `error`.
bool SubmitToQueue(const std::string& pdf, const PrintSettings& settings, const std::string& title,
                   std::string* error);
