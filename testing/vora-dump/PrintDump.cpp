/*
 * Prints a recording's printout into a PDF through Qt. DumpRecordingPrintout ensures a
 * QGuiApplication exists, and WriteOutputFile supplies the device that the PDF writer, set up by
 * SetUpWriter, draws into. Print loads the recording, creates the printout and applies the paper
 * speed. It then counts pages on metrics taken from the writer, and only after that opens a
 * PrintJob and draws each page. Every failure becomes a result with ok false, zero pages and a
 * reason.
 */
#include "testing/vora-dump/PrintDump.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <memory>

#include "interfaces/Storage.h"
#include "interfaces/VorVisual.h"
#include "platform/base/HResult.h"
#include "platform/com/ComCreate.h"
#include "platform/gdi-qt/FileNameText.h"
#include "platform/gdi-qt/OutputFile.h"
#include "platform/gdi-qt/PrintJob.h"
#include "platform/gdi-qt/PrinterMetricsDc.h"
#include "testing/ErrorText.h"

namespace vora::testing {

namespace {

// The printer of the test: A4 at 600 dpi with 10 mm margins, which holds both the portrait
// event-log page and the landscape chart page.
void SetUpWriter(QPdfWriter& writer, const std::string& title) {
    // Margins are given in millimetres, and the document title is the file name text of the
    // recording's path.
    writer.setResolution(600);
    writer.setTitle(vora::gdi::FileNameText(title));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

PrintDumpResult Failure(const std::string& what, HRESULT hr) {
    // The reason reads: what, the formatted HRESULT, then the taken error text.
    return PrintDumpResult{false, 0, what + ": " + FormatHResult(hr) + " " + TakeErrorText()};
}

PrintDumpResult Print(const std::string& path, QPdfWriter& writer, long cmPerMinute) {
    ComPtr<IRecording> recording;
    HRESULT hr = CoCreateInstance(CLSID_Recording, nullptr, CLSCTX_ALL, IRecording::iid,
                                  recording.AsVoidOut());
    if (SUCCEEDED(hr))
        hr = recording->LoadFromFile(Bstr(path));
    if (FAILED(hr))
        return Failure("load failed", hr);
    ComPtr<IPlotPrintout> printout;
    hr = CoCreateInstance(CLSID_PlotPrintout, nullptr, CLSCTX_ALL, IPlotPrintout::iid,
                          printout.AsVoidOut());
    if (FAILED(hr))
        return Failure("no printout", hr);
    ComPtr<IViewConfiguration> configuration;
    printout->get_Configuration(&configuration);
    // A cmPerMinute of 0 or less keeps the configuration's own time scale.
    if (cmPerMinute > 0 && configuration)
        configuration->put_TimeScale(static_cast<LONG>(cmPerMinute));
    printout.As<IVisual>()->put_Recording(recording.Get());

    // Init sees only the writer's metrics, not a page, so the pages are counted before the job
    // begins.
    vora::gdi::PrinterMetricsDc metrics(writer);
    printout->Init(&metrics);
    LONG total = 0;
    printout->TotalPages(&total);
    vora::gdi::PrintJob job(writer);
    for (LONG page = 0; page < total; ++page) {
        LONG eventLog = 0;
        // Event-log pages get portrait and the rest landscape. A null context from NewPage means
        // the PDF cannot be written.
        printout->IsEventLogPage(page, &eventLog);
        vora::gdi::DeviceContext* dc =
            job.NewPage(eventLog ? QPageLayout::Portrait : QPageLayout::Landscape);
        if (!dc)
            return PrintDumpResult{false, 0, "the PDF cannot be written"};
        // Any result other than S_OK, S_FALSE included, stops the print. The message is 1-based,
        // so page index 2 reports "page 3 failed".
        if (hr = printout->Print(dc, page); hr != S_OK)
            return Failure("page " + std::to_string(page + 1) + " failed", hr);
    }
    // Only a finished job counts as success, and it reports total as the page count.
    if (!job.Finish())
        return PrintDumpResult{false, 0, "the PDF cannot be written"};
    return PrintDumpResult{true, total, {}};
}

}  // namespace

PrintDumpResult DumpRecordingPrintout(const std::string& path, const std::string& pdf,
                                      long cmPerMinute) {
    // Fonts and the PDF writer need a GUI application; no window is ever shown.
    std::unique_ptr<QGuiApplication> app;
    // An existing application is reused and left alone. Only an application made here is destroyed
    // on return, through app.
    if (!QGuiApplication::instance()) {
        // The offscreen platform is set only when QT_QPA_PLATFORM is empty or unset.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Kept static because QGuiApplication needs argc and argv to stay valid for its whole
        // lifetime.
        static int argc = 1;
        static char name[] = "vora-dump";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    PrintDumpResult result;
    std::string error;
    const bool written = vora::gdi::WriteOutputFile(
        pdf,
        [&](QIODevice& device) {
            QPdfWriter writer(&device);
            SetUpWriter(writer, path);
            result = Print(path, writer, cmPerMinute);
            // WriteOutputFile receives the print's own success as the outcome of writing into the
            // device.
            return result.ok;
        },
        &error);
    // A print failure keeps Print's reason. WriteOutputFile's error is used only when the print
    // succeeded but the file was not written.
    if (result.ok && !written)
        result = PrintDumpResult{false, 0, error};
    return result;
}

}  // namespace vora::testing
