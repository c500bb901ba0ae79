#pragma once
// The desktop's print system is asked only on threads of its own, and the interface thread
// waits for each answer a bounded time: a print scheduler that is stopped or hangs cannot
// freeze the windows, and nothing of the print support is loaded before the first question.
// Each question runs on a new thread, which finds the scheduler afresh; a question that gets
// no answer in time is left to end on its own, and its answer is dropped. Every Qt printer
// is made here: making one asks the scheduler for its queues.
#include <QPrinter>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Prompt.h"

struct PrinterList {
    std::string defaultPrinter;  // empty when the desktop names none
    std::vector<std::string> printers;
};

namespace print_system {

// The box's text when the print system gives no answer in time.
inline constexpr char kNoAnswer[] =
    "The print system does not answer.\nNothing can be printed or previewed until it does.";

// The print queues of the desktop; nothing when no answer came in time.
std::optional<PrinterList> Printers();
// A printer at its full resolution with these settings; null when no answer came in time.
std::unique_ptr<QPrinter> MakePrinter(const PrintSettings& settings);

// How long the interface thread waits for an answer (10 s unless a test says otherwise).
void SetPatience(std::chrono::milliseconds patience);
// How many questions have gone to the print system in this process.
int QuestionsAsked();

}  // namespace print_system
