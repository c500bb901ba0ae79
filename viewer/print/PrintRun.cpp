/*
 * Prints a printout to a PDF file or to a print queue. RunPrintJob builds a QPrinter from the
 * choice. For a queue it redirects that printer to a PDF in a PrintSpool folder. The printer
 * writes into an OutputPipe that feeds an AtomicOutputFile, and DrawPages lays out and draws the
 * chosen pages. The file is committed only after the pipe has closed cleanly and every page has
 * drawn. A queue job then moves to a QueueHandOver, which owns the spool from then on.
 * ClampPageRange and JobTitle turn the dialog's choice and the recording into the range and title
 * used here.
 */
#include "viewer/print/PrintRun.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/gdi-qt/PrintJob.h"
#include "platform/gdi-qt/PrinterMetricsDc.h"
#include "platform/posix/AtomicOutputFile.h"
#include "platform/posix/OutputPipe.h"
#include "platform/text/PrintableText.h"
#include "platform/ui-qt/PrintSystem.h"
#include "viewer/failures/FailureText.h"
#include "viewer/print/PrintSpool.h"

namespace {

std::string CannotWrite(const std::string& path, const std::string& reason) {
    return "The printout cannot be written to \"" + vora::text::PrintableText(path) + "\".\n" +
           reason;
}

// Draws the pages into the printer's output file; the error text, empty when all went well.
std::string DrawPages(PrintoutPages& pages, QPrinter& printer, const PrintChoice& choice,
                      const std::string& path) {
    ForgetEarlierFailure();
    LONG total = 0;
    {
        // The metrics context lives only in this block, so it is gone before the print job begins
        // on the same printer.
        vora::gdi::PrinterMetricsDc metrics(printer);
        if (const HRESULT hr = pages.Count(metrics, &total); FAILED(hr)) {
            return "The printout cannot be laid out.\n" + FailureText(hr);
        }
    }
    LONG first = 0, last = 0;
    if (!ClampPageRange(choice, total, &first, &last)) {
        return "The printout has no pages.";
    }
    vora::gdi::PrintJob job(printer);
    for (LONG page = first; page <= last; ++page) {
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        HRESULT hr = PageOrientation(pages, page, &orientation);
        // When the orientation lookup fails, no page is started and the failed HRESULT falls
        // through to the page error below. Pages are reported 1-based, so page 0 shows as "Page
        // 1".
        vora::gdi::DeviceContext* dc = SUCCEEDED(hr) ? job.NewPage(orientation) : nullptr;
        if (SUCCEEDED(hr) && !dc) {
            return CannotWrite(path, "The printer cannot start the page.");
        }
        if (SUCCEEDED(hr)) {
            hr = pages.Print(*dc, page);
        }
        // The test is against S_OK, not FAILED: any other success code also ends the job, because
        // only S_OK means the page was drawn completely.
        if (hr != S_OK) {
            return "Page " + std::to_string(page + 1) + " cannot be printed.\n" + FailureText(hr);
        }
    }
    if (!job.Finish()) {
        return CannotWrite(path, "The printer cannot end the document.");
    }
    return {};
}

}  // namespace

// A choice whose two pages are both 0 or below means all pages. Otherwise the 1-based choice is
// clamped into 0-based bounds. With total 5: pages 3 to 9 give 2..4; pages 0 to 2 give 0..1; pages
// 4 to 2 give 3..3, because last is never below first.
bool ClampPageRange(const PrintChoice& choice, LONG total, LONG* first, LONG* last) {
    if (total <= 0) {
        return false;
    }
    const bool all = choice.fromPage <= 0 && choice.toPage <= 0;
    *first = all ? 0 : std::clamp<LONG>(choice.fromPage - 1, 0, total - 1);
    *last = all ? total - 1 : std::clamp<LONG>(choice.toPage - 1, *first, total - 1);
    return true;
}

// An empty title falls back to the file's name, so "/data/a.rec" gives "a.rec".
std::string JobTitle(const std::string& recordingTitle, const std::string& path) {
    return vora::text::PrintableText(
        recordingTitle.empty() ? std::filesystem::path(path).filename().string() : recordingTitle);
}

std::string RunPrintJob(PrintoutPages& pages, const PrintChoice& choice, const std::string& title,
                        const std::string& spoolFolder, QObject* owner,
                        QueueHandOver::Ended ended) {
    const PrintSettings& settings = choice.settings;
    // A non-empty printer name sends the job to a queue; otherwise the PDF goes to
    // settings.outputFile.
    const bool toQueue = !settings.printer.empty();
    const std::unique_ptr<QPrinter> printer = print_system::MakePrinter(settings);
    if (!printer) {
        return print_system::kNoAnswer;
    }
    // A queue gets the finished document as a PDF of its own paper and resolution, from a
    // private folder.
    std::unique_ptr<PrintSpool> spool;
    std::string target = settings.outputFile;
    if (toQueue) {
        spool = std::make_unique<PrintSpool>(spoolFolder);
        if (!spool->IsValid()) {
            return CannotWrite("the temporary folder", std::strerror(spool->Error()));
        }
        target = spool->Printout();
        // The queue's paper and resolution are read before the switch to PDF output and set again
        // after it, so the PDF keeps them. The copy count is 1 because lp's -n makes the copies.
        const QPageLayout layout = printer->pageLayout();
        const int dpi = printer->resolution();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageLayout(layout);
        printer->setResolution(dpi);
        printer->setCopyCount(1);
    }
    AtomicOutputFile::CreateError created;
    // The CreateError tells a folder or device in the way apart from a failure that errno
    // explains.
    const std::unique_ptr<AtomicOutputFile> file = AtomicOutputFile::Create(target, {}, created);
    if (!file) {
        return CannotWrite(target, created == AtomicOutputFile::CreateError::kNotAFile
                                       ? "A folder or device of that name is there."
                                       : std::strerror(errno));
    }
    // The printer writes by a name and keeps its write errors to itself: it writes into a
    // pipe, and every byte reaches the file through a writer that checks it. The target's
    // name itself never passes through Qt.
    OutputPipe pipe(*file);
    if (!pipe.IsOpen()) {
        return CannotWrite(target, std::strerror(errno));
    }
    printer->setOutputFileName(QString::fromStdString(pipe.Name()));
    printer->setDocName(QString::fromStdString(title));
    const std::string error = DrawPages(pages, *printer, choice, target);
    // The job has ended and the printer has closed the pipe.
    const bool written = pipe.Close();
    if (!error.empty()) {
        return error;
    }
    // Every early return leaves the output file uncommitted. Commit is reached only when the
    // drawing succeeded and the pipe passed every byte.
    if (!written || !file->Commit()) {
        return CannotWrite(target, std::strerror(file->Error()));
    }
    if (toQueue) {
        // The spool moves into the hand-over, which removes the folder when it is done. A failure
        // to start comes back as the error text.
        return QueueHandOver::Start(std::move(spool), settings, title, owner, std::move(ended));
    }
    return {};
}
