// Painting one screen of the main chart (1920 x 900 pixels) through the real chart layout,
// at 1 and 3 cm/min, at the start, the middle and the end of 1-, 24- and 72-hour demo
// recordings loaded through the modules registered in this tree. The image is allocated once
// and reused, as a widget's back buffer is, so the figures measure the chart and not the
// allocator. Prints "paint_ms <hours> <cm_per_min> <position> <median_ms>" per case, then
// "growth_72h_over_1h <ratio>" of the 72-hour cases' median to the 1-hour cases'.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "interfaces/VorVisual.h"
#include "platform/com/ComCreate.h"
#include "platform/gdi-qt/QPainterDc.h"
#include "testing/TempDir.h"
#include "tools/vora-demo/DemoRecording.h"
#include "visual/ChartLayout.h"
#include "visual/PlotManager.h"

namespace {

using vora::visual::LayoutSettings;
using vora::visual::LayoutTarget;

constexpr LONG kWidth = 1920;
constexpr LONG kHeight = 900;

ComPtr<IRecording> Load(int hours, const vora::testing::TempDir& dir) {
    vora::demo::DemoOptions options;
    options.durationMs = hours * 3600000LL;
    const std::string path = dir.File(std::to_string(hours) + "h.vor");
    vora::demo::BuildDemoRecording(options).WriteFile(path);
    ComPtr<IRecording> recording;
    if (FAILED(CoCreateInstance(CLSID_Recording, nullptr, CLSCTX_ALL, IRecording::iid,
                                recording.AsVoidOut())) ||
        FAILED(recording->LoadFromFile(Bstr(path))))
        return nullptr;
    return recording;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The main plot of the composite view: its bands 6, 7 and 8 hidden.
ComPtr<vora::visual::PlotManager> MainChart(IRecording* recording, LONG cmPerMinute) {
    auto pm = vora::visual::PlotManager::CreateObject();
    vora::visual::LayOutChart(pm.Get(), recording, LayoutSettings{hrs50to210, cmPerMinute, 600},
                              LayoutTarget::Screen, vora::visual::CreateRegisteredObject);
    for (LONG band : {6, 8, 7})
        pm->ShowBand(band, VARIANT_FALSE);
    return pm;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    // Paints per case; fewer for a run under a profiler.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const vora::testing::TempDir dir("vora-paint-bench");
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::map<int, std::vector<double>> medians;
    for (int hours : {1, 24, 72}) {
        const ComPtr<IRecording> recording = Load(hours, dir);
        if (!recording) {
            std::fprintf(stderr, "the %d-hour recording did not load through the modules\n", hours);
            return 1;
        }
        for (LONG cm : {1, 3}) {
            const auto pm = MainChart(recording.Get(), cm);
            LONG units = 0;
            pm->pixelHeight(kHeight, &units);
            // The plot's time scale from its aspect (ms per mm of paper) and layout units.
            const LONG aspect = 6000 / cm;
            const LONG scale = std::max<LONG>(1, aspect * units / 1000);
            LONG left = 0, right = 0;
            pm->GetVisualExtent(scale, &left, &right);
            const std::map<std::string, LONG> positions = {
                {"start", left}, {"middle", (left + right - kWidth) / 2}, {"end", right - kWidth}};
            for (const char* position : {"start", "middle", "end"}) {
                SizeInfo si;
                si.rcBounds = {0, 0, kWidth, kHeight};
                si.xOffset = positions.at(position);
                si.timeScale = scale;
                si.unitScale = units;
                si.autoVerticalScale = 1;
                std::vector<double> ms;
                for (int run = 0; run < runs; ++run) {
                    const auto start = std::chrono::steady_clock::now();
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    vora::gdi::QPainterDc dc(painter);
                    DrawInfo di;
                    di.hdc = &dc;
                    pm->Plot(si, di);
                    ms.push_back(std::chrono::duration<double, std::milli>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
                }
                const double median = Median(ms);
                medians[hours].push_back(median);
                std::printf("paint_ms %d %d %s %.3f\n", hours, static_cast<int>(cm), position,
                            median);
                std::fflush(stdout);
            }
        }
    }
    std::printf("growth_72h_over_1h %.3f\n", Median(medians[72]) / Median(medians[1]));
    return 0;
}
