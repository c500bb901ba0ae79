// Painting one screen of the main chart (1920 x 900 pixels) through the real chart layout,
// at 1 and 3 cm/min, at the start, the middle and the end of 1-, 24- and 72-hour demo
// recordings loaded through the modules registered in this tree. The image is allocated once
// and reused, as a widget's back buffer is, so the figures measure the chart and not the
// allocator. Prints "paint_ms <hours> <cm_per_min> <position> <median_ms>" per case, then
// "growth_72h_over_1h <ratio>" of the 72-hour cases' median to the 1-hour cases'. A folder
// after the run count receives each case's picture as a PNG, to compare screens across builds.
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

#include "bench/DemoChart.h"
#include "platform/gdi-qt/QPainterDc.h"

namespace {

constexpr LONG kWidth = 1920;
constexpr LONG kHeight = 900;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    // Paints per case; fewer for a run under a profiler.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const QString saveDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const vora::testing::TempDir dir("vora-paint-bench");
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::map<int, std::vector<double>> medians;
    for (int hours : {1, 24, 72}) {
        const ComPtr<IRecording> recording = vora::bench::LoadDemo(hours, dir);
        if (!recording) {
            std::fprintf(stderr, "the %d-hour recording did not load through the modules\n", hours);
            return 1;
        }
        for (LONG cm : {1, 3}) {
            const auto pm = vora::bench::MainChart(recording.Get(), cm);
            LONG left = 0, right = 0;
            const SizeInfo screen =
                vora::bench::ScreenSizeInfo(pm.Get(), kWidth, kHeight, cm, &left, &right);
            const std::map<std::string, LONG> positions = {
                {"start", left}, {"middle", (left + right - kWidth) / 2}, {"end", right - kWidth}};
            for (const char* position : {"start", "middle", "end"}) {
                SizeInfo si = screen;
                si.xOffset = positions.at(position);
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
                if (!saveDir.isEmpty() &&
                    !image.save(saveDir + QStringLiteral("/paint_%1h_%2cm_%3.png")
                                              .arg(hours)
                                              .arg(cm)
                                              .arg(QString::fromLatin1(position)))) {
                    std::fprintf(stderr, "cannot write the picture into %s\n", argv[2]);
                    return 1;
                }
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
