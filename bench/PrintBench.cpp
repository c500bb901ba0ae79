// The whole printout of the 24-hour demo recording printed to a PDF (A4 at 600 dpi, as the
// printer of vora-dump --print-pdf) through the modules registered in this tree, against one
// screen of the same recording's main chart (1920 x 900 pixels) painted in the same run.
// Prints
//   pdf_kb_per_chart_page  the median over the chart pages of the bytes each adds to the file
//                          (its drawing; the fonts, written once at the end, are left out),
//   print_ms_per_page      the median over runs of the whole print's time over its pages,
//   print_over_paint       the median over runs of a chart page's time (the median over the
//                          run's chart pages) over the time of the run's screen paint (the
//                          median of five repaints of one laid-out chart).
// An argument sets the number of runs (5).
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/DemoChart.h"
#include "bench/ProcessTiming.h"
#include "platform/gdi-qt/PrintJob.h"
#include "platform/gdi-qt/PrinterMetricsDc.h"
#include "platform/gdi-qt/QPainterDc.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// One screen of the main chart at the viewer's default scale, at the recording's middle, as
// the window repaints it: the median of a few paints of one laid-out chart.
double ScreenPaintMs(IRecording* recording, QImage& image) {
    const auto pm = vora::bench::MainChart(recording, 1);
    LONG left = 0, right = 0;
    SizeInfo si =
        vora::bench::ScreenSizeInfo(pm.Get(), image.width(), image.height(), 1, &left, &right);
    si.xOffset = (left + right - image.width()) / 2;
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        const auto begin = Clock::now();
        image.fill(Qt::white);
        QPainter painter(&image);
        vora::gdi::QPainterDc dc(painter);
        DrawInfo di;
        di.hdc = &dc;
        pm->Plot(si, di);
        ms.push_back(MsSince(begin));
    }
    return vora::bench::Median(std::move(ms));
}

struct PrintRun {
    double totalMs = 0;
    long pages = 0;
    std::vector<double> chartPageMs;
    std::vector<double> chartPageKb;
};

bool Print(IRecording* recording, PrintRun* run) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    const auto begin = Clock::now();
    ComPtr<IPlotPrintout> printout;
    if (FAILED(CoCreateInstance(CLSID_PlotPrintout, nullptr, CLSCTX_ALL, IPlotPrintout::iid,
                                printout.AsVoidOut())))
        return false;
    printout.As<IVisual>()->put_Recording(recording);
    vora::gdi::PrinterMetricsDc metrics(writer);
    printout->Init(&metrics);
    LONG total = 0;
    printout->TotalPages(&total);
    vora::gdi::PrintJob job(writer);
    // A page's drawing reaches the file when the next page starts.
    bool chart = false;
    Clock::time_point pageStart;
    qint64 before = 0;
    for (LONG page = 0; page < total; ++page) {
        LONG eventLog = 0;
        printout->IsEventLogPage(page, &eventLog);
        const auto now = Clock::now();
        vora::gdi::DeviceContext* dc =
            job.NewPage(eventLog ? QPageLayout::Portrait : QPageLayout::Landscape);
        if (page > 0 && chart) {
            run->chartPageMs.push_back(
                std::chrono::duration<double, std::milli>(now - pageStart).count());
            run->chartPageKb.push_back(double(out.size() - before) / 1024);
        }
        before = out.size();
        pageStart = Clock::now();
        chart = !eventLog;
        if (!dc || printout->Print(dc, page) != S_OK)
            return false;
    }
    // The last page reaches the file with the fonts: its size is left out.
    if (chart)
        run->chartPageMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - pageStart).count());
    if (!job.Finish())
        return false;
    run->totalMs = MsSince(begin);
    run->pages = total;
    return total > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const vora::testing::TempDir dir("vora-print-bench");
    const ComPtr<IRecording> recording = vora::bench::LoadDemo(24, dir);
    if (!recording) {
        std::fprintf(stderr, "the 24-hour recording did not load through the modules\n");
        return 1;
    }
    QImage screen(1920, 900, QImage::Format_RGB32);
    std::vector<double> perPage, overPaint, kb;
    long pages = 0;
    for (int i = 0; i < runs; ++i) {
        const double paintMs = ScreenPaintMs(recording.Get(), screen);
        PrintRun run;
        if (!Print(recording.Get(), &run) || run.chartPageMs.empty()) {
            std::fprintf(stderr, "the printout did not print\n");
            return 1;
        }
        pages = run.pages;
        perPage.push_back(run.totalMs / double(run.pages));
        overPaint.push_back(vora::bench::Median(run.chartPageMs) / paintMs);
        if (kb.empty())
            kb = run.chartPageKb;
    }
    std::printf("pages %ld\n", pages);
    std::printf("pdf_kb_per_chart_page %.1f\n", vora::bench::Median(kb));
    std::printf("print_ms_per_page %.1f\n", vora::bench::Median(perPage));
    std::printf("print_over_paint %.2f\n", vora::bench::Median(overPaint));
    return 0;
}
