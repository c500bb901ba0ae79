#pragma once
// The scrolling and zooming of a plot, with no window of its own: the time scale tied to the
// height through the aspect, the position of the right edge on the visual axis, and what
// keys, the scroll bar and the wheel do to them. The plot's widget hands it its size and its
// input and does what the controller asks of it through PlotControllerView.
//
// Positions and steps are computed in 64 bits and then held within the data's extent, so no
// repeat count, wheel delta or scale can wrap them; the time scale never grows beyond
// kMaxMsPerPixel, which keeps every later step within 32 bits.
#include <cstdint>

#include "interfaces/VorVisual.h"
#include "platform/com/ComPtr.h"
#include "visual/geometry/PaperUnits.h"

namespace vora::visual {

// The largest scale a plot takes: a tenth more still fits 32 bits.
inline constexpr MsPerPixel kMaxMsPerPixel{INT32_MAX / 11};

// The scroll bar: the right edge's position runs from minimum to maximum, page columns wide.
// With no data minimum and maximum both hold the position.
struct PlotScrollRange {
    LONG minimum = 0;
    LONG maximum = 0;
    LONG page = 0;
    LONG position = 0;
    friend bool operator==(const PlotScrollRange&, const PlotScrollRange&) = default;
};

enum class PlotKey { PageUp, PageDown, Left, Right, Other };

enum class PlotScrollAction { LineLeft, LineRight, PageLeft, PageRight, Thumb, Top, Bottom, End };

// What the controller asks of the window that shows it.
class PlotControllerView {
  public:
    virtual ~PlotControllerView() = default;
    // Moves the painted columns dx pixels (negative: to the left) and paints the strip that
    // comes into view at once.
    virtual void ScrollContents(LONG dx) = 0;
    virtual void RepaintAll() = 0;
    virtual void RangeChanged(const PlotScrollRange& range) = 0;
    // The user moved the plot; offset is the time now at the right edge.
    virtual void UserMoved(LONG offset) = 0;
};

class PlotController {
  public:
    explicit PlotController(IPlotManager* manager);

    // Null: nothing is shown, nothing is told.
    void SetView(PlotControllerView* view) { view_ = view; }
    PlotControllerView* View() const { return view_; }

    MsPerPixel Scale() const { return scale_; }
    MsPerMm Aspect() const { return aspect_; }
    LONG Position() const { return position_; }
    LONG ClientWidth() const { return width_; }
    LONG ClientHeight() const { return height_; }

    // The time at the right edge, computed from the position now.
    LONG Offset() const;
    // Scrolls so that the right edge shows that time; no event.
    void PutOffset(LONG offset);

    // E_INVALIDARG below 1; larger than kMaxMsPerPixel gives kMaxMsPerPixel. Keeps the time
    // at the right edge.
    HRESULT SetScale(MsPerPixel scale);
    // E_INVALIDARG for 0 or below. The scale becomes the aspect's at the current height
    // (MsPerPixelAt); a scale below 1 is not taken.
    HRESULT SetAspect(MsPerMm aspect);
    // Keeps the time at the right edge and the aspect.
    void Resize(LONG width, LONG height);

    // repeat: the key's repeat count (at least 1). Ctrl or Shift held: nothing.
    void KeyDown(PlotKey key, int repeat, bool shift, bool ctrl);
    // delta in eighths of a degree, 120 a notch; less than a notch does nothing.
    void Wheel(int delta, bool shift);
    // trackPosition: where the thumb is, for Thumb.
    void ScrollBar(PlotScrollAction action, LONG trackPosition);
    // Moves the right edge to position, held within the data; fire: tell the view the user
    // moved it. Nothing happens, and nothing is told, when the position stays.
    void ScrollTo(int64_t position, bool fire);

    PlotScrollRange Range() const;
    // The sizes a paint of columns [left, right) hands the plot manager.
    SizeInfo PaintInfo(LONG left, LONG right) const;
    // The sizes of a hover query over the whole client area.
    SizeInfo HoverInfo() const;

  private:
    LONG XOffset() const;
    // A computed scale: one below 1 is not taken, one beyond kMaxMsPerPixel is held to it.
    void SetScaleWithin(int64_t msPerPixel);

    ComPtr<IPlotManager> manager_;
    PlotControllerView* view_ = nullptr;
    MsPerPixel scale_{1000};
    MsPerMm aspect_ = AspectAt(CmPerMinute{});  // at the default paper speed
    LONG position_ = 0;
    LONG width_ = 0;
    LONG height_ = 0;
};

}  // namespace vora::visual
