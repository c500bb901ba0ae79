/*
 * Exposes each grid setting as a COM property: most go straight into the GridSettings that the
 * painter reads, while colours, caption, label scale and label format are held beside it. Getters
 * check their out-pointers, setters store values unchecked, and flags come back as VARIANT_TRUE or
 * VARIANT_FALSE. Stored values take effect only when Plot next runs, which rebuilds everything it
 * draws from them.
 */
#pragma once
// The paper of one chart band as a plottable: stripes, minute lines aligned to the local
// clock of its track, value lines, labels and a caption. Draws in every pass but the
// foreground, so every curve lies on top of it.
#include <string>

#include "interfaces/VorVisual.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "visual/chart/PropertyAccess.h"
#include "visual/geometry/GridGeometry.h"

namespace vora::visual {

// A COM object with the ISimpleGrid properties and the IPlottable side the chart calls for each
// pass; Plot builds its drawing objects anew on every call.
class SimpleGrid : public ComObject<SimpleGrid, ISimpleGrid, IPlottable, ProvideClassInfo2<void>> {
  public:
    SimpleGrid() = default;

    // ISimpleGrid
    HRESULT get_XSpacing(LONG* pVal) override { return GetProperty(settings_.xSpacing, pVal); }
    // Spacings are stored unchecked; zero or negative values reach GridDraws, which decides in
    // Plot whether anything draws at all.
    HRESULT put_XSpacing(LONG v) override { return PutProperty(settings_.xSpacing, v); }
    HRESULT get_YSpacing(LONG* pVal) override { return GetProperty(settings_.ySpacing, pVal); }
    HRESULT put_YSpacing(LONG v) override { return PutProperty(settings_.ySpacing, v); }
    HRESULT get_Color(OLE_COLOR* pVal) override { return GetProperty(color_, pVal); }
    // The colour stays an OLE_COLOR here and is translated only at paint time; a value that cannot
    // be translated paints black.
    HRESULT put_Color(OLE_COLOR v) override { return PutProperty(color_, v); }
    HRESULT get_MaxValue(LONG* pVal) override { return GetProperty(settings_.maxValue, pVal); }
    HRESULT put_MaxValue(LONG v) override { return PutProperty(settings_.maxValue, v); }
    HRESULT get_MinValue(LONG* pVal) override { return GetProperty(settings_.minValue, pVal); }
    HRESULT put_MinValue(LONG v) override { return PutProperty(settings_.minValue, v); }
    HRESULT AddStripe(OLE_COLOR color, LONG minVal, LONG maxVal) override;
    // The held track is handed out through CopyTo, null when none is held.
    HRESULT get_Track(ITrack** pVal) override { return track_.CopyTo(pVal); }
    HRESULT put_Track(ITrack* v) override;
    HRESULT get_Caption(Bstr* pVal) override { return GetProperty(caption_, pVal); }
    HRESULT put_Caption(const Bstr& v) override { return PutProperty(caption_, v); }
    HRESULT get_LabelYSpacing(LONG* pVal) override {
        return GetProperty(settings_.labelYSpacing, pVal);
    }
    HRESULT put_LabelYSpacing(LONG v) override { return PutProperty(settings_.labelYSpacing, v); }
    HRESULT get_LabelYOffset(LONG* pVal) override {
        return GetProperty(settings_.labelYOffset, pVal);
    }
    HRESULT put_LabelYOffset(LONG v) override { return PutProperty(settings_.labelYOffset, v); }
    HRESULT get_LabelXSpacing(LONG* pVal) override {
        return GetProperty(settings_.labelXSpacing, pVal);
    }
    HRESULT put_LabelXSpacing(LONG v) override { return PutProperty(settings_.labelXSpacing, v); }
    HRESULT get_LabelXOffset(LONG* pVal) override {
        return GetProperty(settings_.labelXOffset, pVal);
    }
    HRESULT put_LabelXOffset(LONG v) override { return PutProperty(settings_.labelXOffset, v); }
    HRESULT get_YOffset(LONG* pVal) override { return GetProperty(settings_.yOffset, pVal); }
    HRESULT put_YOffset(LONG v) override { return PutProperty(settings_.yOffset, v); }
    HRESULT get_XOffset(LONG* pVal) override { return GetProperty(xOffset_, pVal); }
    HRESULT put_XOffset(LONG v) override { return PutProperty(xOffset_, v); }
    HRESULT get_ShowLabels(VARIANT_BOOL* pVal) override {
        return GetFlag(settings_.showLabels, pVal);
    }
    // Only VARIANT_TRUE sets a flag, so a nonzero value such as 1 is stored as false and reads
    // back as VARIANT_FALSE.
    HRESULT put_ShowLabels(VARIANT_BOOL v) override { return PutFlag(settings_.showLabels, v); }
    HRESULT get_ShowYHalfSpacing(VARIANT_BOOL* pVal) override {
        return GetFlag(settings_.showYHalfSpacing, pVal);
    }
    HRESULT put_ShowYHalfSpacing(VARIANT_BOOL v) override {
        return PutFlag(settings_.showYHalfSpacing, v);
    }
    HRESULT get_CaptionYPosition(LONG* pVal) override {
        return GetProperty(settings_.captionYPosition, pVal);
    }
    HRESULT put_CaptionYPosition(LONG v) override {
        return PutProperty(settings_.captionYPosition, v);
    }
    // The label scale goes to the painter inside GridLook as given; zero or negative values are
    // not refused here.
    HRESULT get_LabelScale(double* pVal) override { return GetProperty(labelScale_, pVal); }
    HRESULT put_LabelScale(double v) override { return PutProperty(labelScale_, v); }
    // The getter answers the text exactly as set, even where its checked copy differs.
    HRESULT get_LabelFormatString(Bstr* pVal) override { return GetProperty(labelFormat_, pVal); }
    // Also replaces the checked format the painter uses.
    HRESULT put_LabelFormatString(const Bstr& v) override;
    HRESULT get_ShowGridlines(VARIANT_BOOL* pVal) override {
        return GetFlag(settings_.showGridlines, pVal);
    }
    HRESULT put_ShowGridlines(VARIANT_BOOL v) override {
        return PutFlag(settings_.showGridlines, v);
    }
    HRESULT get_YHalfSpacing(LONG* pVal) override {
        return GetProperty(settings_.yHalfSpacing, pVal);
    }
    HRESULT put_YHalfSpacing(LONG v) override { return PutProperty(settings_.yHalfSpacing, v); }
    HRESULT get_LabelMaxValue(LONG* pVal) override {
        return GetProperty(settings_.labelMaxValue, pVal);
    }
    HRESULT put_LabelMaxValue(LONG v) override { return PutProperty(settings_.labelMaxValue, v); }
    HRESULT get_LabelMinValue(LONG* pVal) override {
        return GetProperty(settings_.labelMinValue, pVal);
    }
    HRESULT put_LabelMinValue(LONG v) override { return PutProperty(settings_.labelMinValue, v); }
    HRESULT get_AltColor(OLE_COLOR* pVal) override { return GetProperty(altColor_, pVal); }
    HRESULT put_AltColor(OLE_COLOR v) override { return PutProperty(altColor_, v); }

    // IPlottable
    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override;
    // The grid claims no horizontal extent; see the source file.
    HRESULT GetExtent(LONG scale, LONG* left, LONG* right) override;
    HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) override;

  private:
    // Everything GridDraws and the painter read; the painter holds it by reference during a pass.
    GridSettings settings_;
    OLE_COLOR color_ = 0;
    OLE_COLOR altColor_ = 0;
    LONG xOffset_ = 0;
    double labelScale_ = 1.0;
    Bstr caption_;
    // Starts equal to the checked copy below, so a grid whose format is never set paints with the
    // same format it reports.
    Bstr labelFormat_{"%.0f"};
    std::string checkedFormat_{"%.0f"};
    // Supplies only the start time that aligns the minute lines to the recording's clock.
    ComPtr<ITrack> track_;
};

}  // namespace vora::visual
