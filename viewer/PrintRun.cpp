/*
 * RunPrintJob makes a printer from the chosen settings and picks a target. The target is the
 * chosen output file, or, for a print queue, a PDF in a temporary folder. The printer writes into
 * an AtomicOutputFile's temporary file through DrawPages, which lays out, clamps the range and
 * prints page by page. The file is committed and, for a queue, submitted. Each function returns an
 * error text, empty on success.
 */
#include "viewer/PrintRun.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/gdi-qt/FileNameText.h"
#include "platform/gdi-qt/PrintJob.h"
#include "platform/gdi-qt/PrinterMetricsDc.h"
#include "platform/posix/AtomicOutputFile.h"
#include "platform/ui-qt/QtPrintSettings.h"
#include "viewer/FailureText.h"
#include "viewer/PrintQueue.h"

namespace {

std::string CannotWrite(const std::string& path, const std::string& reason) {
    return "The printout cannot be written to \"" + path + "\".\n" + reason;
}

// Draws the pages into the printer's output file; the error text, empty when all went well.
std::string DrawPages(PrintoutPages& pages, QPrinter& printer, const PrintChoice& choice,
                      const std::string& path) {
    LONG total = 0;
    {
        // The block ends the metrics context before the print job is created on the same printer.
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
        // A page is started only when its orientation was found.
        vora::gdi::DeviceContext* dc = SUCCEEDED(hr) ? job.NewPage(orientation) : nullptr;
        if (SUCCEEDED(hr) && !dc) {
            return CannotWrite(path, "The printer cannot start the page.");
        }
        if (SUCCEEDED(hr)) {
            hr = pages.Print(*dc, page);
        }
        // Any result other than S_OK stops the job, success codes included; pages are named from
        // 1, so page 0 reports "Page 1".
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

// Converts the dialog's 1-based range to 0-based bounds within the page count; both bounds at or
// below zero mean all pages. With 10 pages, 3 to 20 gives 2 to 9, 0 to 5 gives 0 to 4, and 8 to 3
// gives 7 to 7, since last is never below first.
bool ClampPageRange(const PrintChoice& choice, LONG total, LONG* first, LONG* last) {
    if (total <= 0) {
        return false;
    }
    const bool all = choice.fromPage <= 0 && choice.toPage <= 0;
    *first = all ? 0 : std::clamp<LONG>(choice.fromPage - 1, 0, total - 1);
    *last = all ? total - 1 : std::clamp<LONG>(choice.toPage - 1, *first, total - 1);
    return true;
}

// Falls back to the file name of the path when the recording has no title.
std::string JobTitle(const std::string& recordingTitle, const std::string& path) {
    return recordingTitle.empty() ? std::filesystem::path(path).filename().string()
                                  : recordingTitle;
}

std::string RunPrintJob(PrintoutPages& pages, const PrintChoice& choice, const std::string& title) {
    const PrintSettings& settings = choice.settings;
    // An empty printer name means printing to a file.
    const bool toQueue = !settings.printer.empty();
    const std::unique_ptr<QPrinter> printer = MakePrinter(settings);
    // A queue gets the finished document as a PDF of its own paper and resolution.
    QTemporaryDir spool;
    std::string target = settings.outputFile;
    if (toQueue) {
        if (!spool.isValid()) {
            return CannotWrite(spool.path().toStdString(), spool.errorString().toStdString());
        }
        target = vora::gdi::NativeFileName(spool.filePath("printout.pdf"));
        // The queue's paper and resolution are read before switching to PDF output and set again
        // afterwards; one copy is written, as the PDF is a single document.
        const QPageLayout layout = printer->pageLayout();
        const int dpi = printer->resolution();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageLayout(layout);
        printer->setResolution(dpi);
        printer->setCopyCount(1);
    }
    // The printer writes a named temporary file beside the target, which becomes the target
    // only when the job has ended well; the target's name itself never passes through Qt.
    AtomicOutputFile::CreateError created;
    const std::unique_ptr<AtomicOutputFile> file =
        AtomicOutputFile::Create(target, {}, created, AtomicOutputFile::Temporary::kNamed);
    if (!file) {
        return CannotWrite(target, created == AtomicOutputFile::CreateError::kNotAFile
                                       ? "A folder or device of that name is there."
                                       : std::strerror(errno));
    }
    // Qt's text cannot hold every folder's name; the open file's own name can stand in.
    const std::string& named = file->TemporaryPath();
    printer->setOutputFileName(vora::gdi::QtKeepsFileName(named)
                                   ? vora::gdi::FileNameText(named)
                                   : QString::fromStdString(file->DescriptorPath()));
    printer->setDocName(QString::fromStdString(title));
    // A drawing error returns before Commit, so the target is not replaced.
    if (std::string error = DrawPages(pages, *printer, choice, target); !error.empty()) {
        return error;
    }
    if (!file->Commit()) {
        return CannotWrite(target, std::strerror(file->Error()));
    }
    std::string reason;
    // The queue is given the file only after it has been committed.
    if (toQueue && !SubmitToQueue(target, settings, title, &reason)) {
        return "The printout cannot be handed to the printer \"" + settings.printer + "\".\n" +
               reason;
    }
    return {};
}
