/*
 * Turns size changes, keys, the wheel and the scroll bar into a time scale and a right-edge
 * position on the visual axis, asking the plot manager to convert between times and visual columns
 * and to report the data's extent. Every move goes through ScrollTo, which clamps to Range() and
 * tells the view to shift its contents and reset the bar. Every zoom goes through SetScale, which
 * reads the time at the right edge before the scale changes and maps it back afterwards. SetAspect
 * derives the scale from the height the manager lays out, so Resize stores the new size before
 * calling it.
 */
#include "visual/plot/PlotController.h"

#include <algorithm>

#include "visual/geometry/ChartMath.h"

namespace vora::visual {
namespace {

// Deltas are divided by this with truncation, so anything from -119 to 119 makes no notch.
constexpr int kWheelNotch = 120;
// Divided by the scale to give columns: at 1000 ms per pixel one PageDown moves 600 columns.
constexpr int64_t kPageMs = 600000;
// At 1000 ms per pixel one arrow press moves 60 columns.
constexpr int64_t kArrowMs = 60000;
// Columns per notch, whatever the scale.
constexpr int64_t kWheelColumns = 10;

}  // namespace

PlotController::PlotController(IPlotManager* manager) : manager_(manager) {}

// Gives 0 when there is no manager.
LONG PlotController::Offset() const {
    LONG time = 0;
    if (manager_)
        manager_->VisualToTime(scale_.value, position_, &time);
    return time;
}

void PlotController::PutOffset(LONG offset) {
    // Compared with the offset of the position now: a cached value would go stale when the
    // scale or the data changed, and moving back to an earlier offset would then do nothing.
    if (!manager_ || offset == Offset())
        return;
    // Starts at the current position, so a conversion that leaves vis unwritten makes ScrollTo see
    // no change and do nothing.
    LONG vis = position_;
    manager_->TimeToVisual(scale_.value, offset, &vis);
    ScrollTo(vis, false);
}

HRESULT PlotController::SetScale(MsPerPixel scale) {
    if (scale.value < 1)
        return E_INVALIDARG;
    // The clamp comes after the check, so only values below 1 are refused.
    scale = std::min(scale, kMaxMsPerPixel);
    if (scale != scale_) {
        // Read before scale_ changes: mapping the same time back at the new scale keeps it at the
        // right edge.
        const LONG offset = Offset();
        scale_ = scale;
        if (manager_)
            manager_->TimeToVisual(scale_.value, offset, &position_);
    }
    // The view is told and repainted even when the scale stayed the same.
    if (view_) {
        view_->RangeChanged(Range());
        view_->RepaintAll();
    }
    return S_OK;
}

HRESULT PlotController::SetAspect(MsPerMm aspect) {
    if (aspect.value <= 0)
        return E_INVALIDARG;
    aspect_ = aspect;
    if (height_ > 0 && manager_) {
        LONG units = -1;
        manager_->pixelHeight(height_, &units);
        // SetScaleWithin drops a derived scale below 1 and leaves the old scale.
        SetScaleWithin(MsPerPixelAt(aspect_, units));
    }
    return S_OK;
}

void PlotController::Resize(LONG width, LONG height) {
    width_ = std::max<LONG>(width, 0);
    height_ = std::max<LONG>(height, 0);
    // Re-derives the scale from the new height. Range is sent again because its page is the width.
    SetAspect(aspect_);
    if (view_)
        view_->RangeChanged(Range());
}

void PlotController::KeyDown(PlotKey key, int repeat, bool shift, bool ctrl) {
    if (ctrl || shift)
        return;
    // A repeat count of 0 or below counts as one press.
    const int64_t n = std::max(repeat, 1);
    int64_t step = 0;
    switch (key) {
        case PlotKey::PageUp:
            // Integer division: above 600000 ms per pixel one press rounds to 0 columns, and
            // ScrollTo then does nothing.
            step = -(n * kPageMs / scale_.value);
            break;
        case PlotKey::PageDown:
            step = n * kPageMs / scale_.value;
            break;
        case PlotKey::Left:
            step = -(n * kArrowMs / scale_.value);
            break;
        case PlotKey::Right:
            step = n * kArrowMs / scale_.value;
            break;
        case PlotKey::Other:
            return;
    }
    // Summed in 64 bits; ScrollTo clamps the result to the data.
    ScrollTo(int64_t{position_} + step, true);
}

void PlotController::Wheel(int delta, bool shift) {
    const int64_t notches = delta / kWheelNotch;
    if (notches == 0)
        return;
    if (shift) {
        // A trackpad sends hundreds of notches at once: the product needs 64 bits.
        SetScaleWithin(int64_t{scale_.value} + int64_t{scale_.value} * notches / 10);
        return;
    }
    // Without Shift each notch moves 10 columns, rightward for a positive delta.
    ScrollTo(int64_t{position_} + kWheelColumns * notches, true);
}

void PlotController::ScrollBar(PlotScrollAction action, LONG trackPosition) {
    const PlotScrollRange range = Range();
    int64_t target = position_;
    switch (action) {
        case PlotScrollAction::LineLeft:
            target -= 1;
            break;
        case PlotScrollAction::LineRight:
            target += 1;
            break;
        case PlotScrollAction::PageLeft:
            // The page is the client width.
            target -= range.page;
            break;
        case PlotScrollAction::PageRight:
            target += range.page;
            break;
        case PlotScrollAction::Thumb:
            // The thumb position is taken as it comes; ScrollTo clamps it.
            target = trackPosition;
            break;
        case PlotScrollAction::Top:
            target = range.minimum;
            break;
        case PlotScrollAction::Bottom:
            target = range.maximum;
            break;
        case PlotScrollAction::End:
            return;
    }
    ScrollTo(target, true);
}

void PlotController::ScrollTo(int64_t position, bool fire) {
    // Returns before Range, so an unchanged position asks the manager nothing.
    if (position == position_)
        return;
    const PlotScrollRange range = Range();
    const LONG target =
        static_cast<LONG>(std::clamp<int64_t>(position, range.minimum, range.maximum));
    // A clamped target can equal the position, for instance when already at an end.
    if (target == position_)
        return;
    // Positive when moving left, so the painted columns shift right.
    const int64_t dx = int64_t{position_} - target;
    position_ = target;
    if (view_) {
        view_->ScrollContents(Saturate(dx));
        view_->RangeChanged(Range());
    }
    if (fire && view_)
        view_->UserMoved(Offset());
}

PlotScrollRange PlotController::Range() const {
    // The fallback range: minimum and maximum at the position, page as wide as the client.
    PlotScrollRange range{position_, position_, width_, position_};
    LONG left = 0;
    LONG right = 0;
    // Without data (an empty extent) there is nothing to scroll over.
    if (!manager_ || FAILED(manager_->GetVisualExtent(scale_.value, &left, &right)) || left > right)
        return range;
    range.minimum = left;
    range.maximum = right;
    return range;
}

LONG PlotController::XOffset() const {
    // The right edge minus the width gives the leftmost column, computed in 64 bits.
    return Saturate(int64_t{position_} - width_);
}

SizeInfo PlotController::PaintInfo(LONG left, LONG right) const {
    SizeInfo si;
    si.rcBounds = {left, 0, right, height_};
    si.xOffset = XOffset();
    si.timeScale = scale_.value;
    if (manager_)
        manager_->pixelHeight(height_, &si.unitScale);
    si.autoVerticalScale = 1;
    return si;
}

SizeInfo PlotController::HoverInfo() const {
    SizeInfo si;
    si.rcBounds = {0, 0, width_, height_};
    si.xOffset = XOffset();
    si.timeScale = scale_.value;
    si.autoVerticalScale = 1;
    return si;
}

void PlotController::SetScaleWithin(int64_t msPerPixel) {
    // Values below 1 are ignored silently.
    if (msPerPixel >= 1)
        SetScale(
            MsPerPixel{static_cast<LONG>(std::min<int64_t>(msPerPixel, kMaxMsPerPixel.value))});
}

}  // namespace vora::visual
