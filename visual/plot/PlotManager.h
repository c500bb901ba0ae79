#pragma once
// The layout and drawing engine of one chart: bands stacked from the top, the plottable
// elements drawn over band ranges in five passes, and the time-slice table that cuts long
// recording pauses out of the time axis. It is itself the chart's IPlottable.
#include <vector>

#include "interfaces/VorVisual.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "visual/geometry/BandLayout.h"
#include "visual/geometry/ChartRanges.h"
#include "visual/geometry/TimeSlices.h"

namespace vora::visual {

class PlotManager
    : public ComObject<PlotManager, IPlotManager, IPlottable, ProvideClassInfo2<void>> {
  public:
    PlotManager() = default;

    // IPlotManager
    HRESULT AddBand(LONG pixelHeight, LONG relHeight) override;
    HRESULT AddPlottable(const Bstr& id, LONG startBand, LONG endBand, IUnknown* element,
                         const Variant& mode) override;
    HRESULT pixelHeight(LONG availPixelHeight, LONG* height) override;
    HRESULT put_TimeSliceTrack(ITrackByte* track) override;
    HRESULT get_TimeSliceTrack(ITrackByte** track) override;
    HRESULT GetVisualExtent(LONG scale, LONG* left, LONG* right) override;
    HRESULT TimeToVisual(LONG scale, LONG time, LONG* vis) override;
    HRESULT VisualToTime(LONG scale, LONG vis, LONG* time) override;
    HRESULT ShowBand(LONG bandId, VARIANT_BOOL bShow) override;
    HRESULT BandVisible(LONG bandId, VARIANT_BOOL* retVal) override;
    HRESULT EditPlottable(const Bstr& id, LONG startBand, LONG endBand,
                          const Variant& mode) override;
    HRESULT ShowPlottable(const Bstr& id, VARIANT_BOOL bShow) override;
    HRESULT SetSeparator(LONG startBand, LONG endBand) override;
    HRESULT Reset() override;

    // IPlottable
    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override;
    HRESULT GetExtent(LONG scale, LONG* left, LONG* right) override;
    HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) override;

  private:
    struct Entry {
        Bstr id;
        LONG startBand;
        LONG endBand;
        bool visible;
        ComPtr<IPlottable> plottable;
        Bstr mode;
        bool joinsSamples;  // a curve: kept to the recorded part of each time slice
    };

    bool ValidBand(LONG band) const;
    Entry* FindEntry(const Bstr& id);
    LONG LayOut(LONG height);
    void BringTableTo(LONG msPerPixel);
    void DrawRange(const ChartRange& range, const SizeInfo& si, const DrawInfo& di, LONG dataX);
    void DrawMarker(vora::gdi::DeviceContext& dc, const RECT& bounds, LONG x) const;

    ComPtr<ITrackByte> sliceTrack_;
    std::vector<Band> bands_;
    std::vector<Entry> entries_;
    TimeSliceTable table_ = IdentityTimeSlices();
    LONG tableMsPerPixel_ = 0;
    LONG layoutHeight_ = -1;
    LONG layoutUnits_ = -1;
    LONG separatorStart_ = 0;
    LONG separatorEnd_ = 0;
};

}  // namespace vora::visual
