/*
 * Runs a print on the interface thread. It refuses while this window's printout is still being
 * handed over or the printer does not answer. Otherwise it lays the printout out, counts the
 * pages, asks for the job, and passes pages and choice to RunPrintJob. Errors found up to
 * RunPrintJob's return come back as text for the error box; a later hand-over result arrives
 * through the callback.
 */
#include "viewer/print/PrintCommand.h"

#include <QApplication>
#include <QPointer>
#include <QStatusTipEvent>

#include "platform/gdi-qt/PrinterMetricsDc.h"
#include "platform/text/PrintableText.h"
#include "viewer/failures/FailureText.h"
#include "viewer/print/PrintRun.h"
#include "viewer/print/QueueHandOver.h"

namespace {

// Scoped to the job's block, so the cursor is restored before any error box appears.
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The window's frame shows it in its status bar, as it shows a menu entry's tip.
void ShowStatus(QObject& window, const std::string& text) {
    QStatusTipEvent tip(QString::fromStdString(vora::text::PrintableMessage(text)));
    QCoreApplication::sendEvent(&window, &tip);
}

}  // namespace

void ShowPrintError(Prompt& prompt, const std::string& text) {
    prompt.ShowMessage({text, "Error", PromptButtons::kOk, PromptIcon::kError});
}

bool RunPrintCommand(PrintoutPages& pages, SharedPrinter& printer, Prompt& prompt,
                     const std::string& title, const std::string& spoolFolder, QObject* owner) {
    ForgetEarlierFailure();
    if (const std::optional<HandOverTarget> pending = QueueHandOver::Pending(owner)) {
        ShowPrintError(prompt, StillHandingOverText(*pending));
        return false;
    }
    if (!printer.Ready()) {
        ShowPrintError(prompt, print_system::kNoAnswer);
        return false;
    }
    LONG total = 0;
    HRESULT hr = pages.Reset();
    if (SUCCEEDED(hr)) {
        vora::gdi::PrinterMetricsDc metrics(printer.Printer());
        hr = pages.Count(metrics, &total);
    }
    if (FAILED(hr)) {
        ShowPrintError(prompt, "The printout cannot be laid out.\n" + FailureText(hr));
        return false;
    }
    const std::optional<PrintChoice> choice =
        prompt.ChoosePrint({printer.Settings(), std::max<LONG>(total, 1)});
    if (!choice) {
        return false;
    }
    if (!printer.Choose(choice->settings)) {
        ShowPrintError(prompt, print_system::kNoAnswer);
        return false;
    }
    std::string error;
    {
        const WaitCursor wait;
        const HandOverTarget target{title, choice->settings.printer};
        error = RunPrintJob(
            pages, *choice, title, spoolFolder, owner,
            [&prompt, target, window = QPointer<QObject>(owner)](const std::string& failure) {
                if (!failure.empty()) {
                    ShowPrintError(prompt, failure);
                } else if (window && window->isWidgetType()) {
                    ShowStatus(*window, HandedOverText(target));
                }
            });
    }
    if (!error.empty()) {
        ShowPrintError(prompt, error);
        return false;
    }
    return true;
}
