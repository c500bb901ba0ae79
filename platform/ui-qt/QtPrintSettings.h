#pragma once
// The print chooser's plain settings on a Qt printer, and back. Making a printer, and
// naming a queue on one, asks the print scheduler: only the threads of PrintSystem.h do it.
#include <QPrinter>
#include <memory>

#include "platform/ui/Prompt.h"

// A printer at its full resolution with these settings.
std::unique_ptr<QPrinter> MakePrinter(const PrintSettings& settings);
// Puts the settings on the printer: the named queue, or a PDF file when none is named. A
// paper of size 0 leaves the printer's own.
void ApplyPrintSettings(const PrintSettings& settings, QPrinter& printer);
PrintSettings ReadPrintSettings(const QPrinter& printer);
