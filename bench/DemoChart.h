#pragma once
// What the chart benchmarks share: a demo recording of some hours written and loaded through
// the modules registered in this tree, and the main chart of the composite view laid out for
// a screen.
#include <algorithm>
#include <string>

#include "interfaces/VorVisual.h"
#include "platform/com/ComCreate.h"
#include "testing/TempDir.h"
#include "tools/vora-demo/DemoRecording.h"
#include "visual/chart/ChartLayout.h"
#include "visual/plot/PlotManager.h"
#include "visual/views/CompositeLayout.h"

namespace vora::bench {

// Null when the recording does not load through the modules.
inline ComPtr<IRecording> LoadDemo(int hours, const vora::testing::TempDir& dir) {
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

// The main plot of the composite view, with the bands it hides.
inline ComPtr<vora::visual::PlotManager> MainChart(IRecording* recording, LONG cmPerMinute) {
    auto pm = vora::visual::PlotManager::CreateObject();
    vora::visual::LayOutChart(
        pm.Get(), recording,
        vora::visual::LayoutSettings{hrs50to210, vora::visual::CmPerMinute{cmPerMinute}, 600},
        vora::visual::LayoutTarget::Screen, vora::visual::CreateRegisteredObject);
    for (LONG band : vora::visual::kMainPlotHiddenBands)
        pm->ShowBand(band, VARIANT_FALSE);
    return pm;
}

// The chart on a screen of the given size: its size info with the x offset at 0, and in
// *left and *right the chart's visual extent at that scale.
inline SizeInfo ScreenSizeInfo(vora::visual::PlotManager* pm, LONG width, LONG height,
                               LONG cmPerMinute, LONG* left, LONG* right) {
    LONG units = 0;
    pm->pixelHeight(height, &units);
    // The plot's scale from its aspect at this speed and the layout units, as a plot takes it.
    const int64_t msPerPixel = vora::visual::MsPerPixelAt(
        vora::visual::AspectAt(vora::visual::CmPerMinute{cmPerMinute}), units);
    const LONG scale = static_cast<LONG>(std::max<int64_t>(1, msPerPixel));
    pm->GetVisualExtent(scale, left, right);
    SizeInfo si;
    si.rcBounds = {0, 0, width, height};
    si.timeScale = scale;
    si.unitScale = units;
    si.autoVerticalScale = 1;
    return si;
}

}  // namespace vora::bench
