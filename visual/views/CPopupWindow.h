#pragma once
// The hover pop-up of a plot: a small top-most window beside the mouse in which an object
// that can draw itself (an averaged ECG complex) is shown, with a pointer toward the mouse.
// It never takes the focus and lets the mouse through to the plot beneath, which hides it on
// the next movement; it fades in from transparent.
//
// On X11 it is placed at the pointer exactly; where the platform places top-level windows
// itself (Wayland) it goes as close as the platform allows.
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "interfaces/Adapter.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/GdiObjects.h"
#include "visual/views/PopupGeometry.h"

namespace vora::visual {

class CPopupWindow final : public QWidget {
  public:
    static constexpr int kFadeTickMs = 15;
    static constexpr int kFadeStep = 20;
    static constexpr int kFadeEnd = 220;

    // A top-level window that belongs to owner and ends with it; hidden until ShowAt.
    explicit CPopupWindow(QWidget* owner);
    ~CPopupWindow() override;

    // Holds the object's ISimpleDraw, replacing the previous one: S_OK; E_INVALIDARG, and no
    // object held, for null or an object without it.
    HRESULT SetDrawable(IUnknown* object);
    // Shows the object beside the screen point (the mouse); nothing without an object or
    // when the object cannot tell its size.
    void ShowAt(int x, int y);

    bool HasDrawable() const { return static_cast<bool>(drawable_); }
    int Alpha() const { return alpha_; }
    bool Fading() const { return fade_.isActive(); }
    const PopupGeometry& Placement() const { return geometry_; }
    // One tick of the fade-in.
    void FadeStep();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ComPtr<ISimpleDraw> drawable_;
    vora::gdi::FontPtr font_;
    QTimer fade_;
    uint8_t alpha_ = 0;
    PopupGeometry geometry_;
};

}  // namespace vora::visual
