#include "platform/gdi/DeviceContext.h"

namespace vora::gdi {

DcStateSaver::DcStateSaver(DeviceContext& dc)
    : dc_(dc),
      textColor_(dc.TextColor()),
      bkColor_(dc.BkColor()),
      bkMode_(dc.BkMode()),
      textAlign_(dc.TextAlign()),
      brushOrigin_(dc.BrushOrigin()),
      clip_(dc.SaveClip()) {}

// Only what changed is set again, so a scope that changed nothing leaves no calls behind.
DcStateSaver::~DcStateSaver() {
    if (dc_.TextColor() != textColor_)
        dc_.SetTextColor(textColor_);
    if (dc_.BkColor() != bkColor_)
        dc_.SetBkColor(bkColor_);
    if (dc_.BkMode() != bkMode_)
        dc_.SetBkMode(bkMode_);
    if (dc_.TextAlign() != textAlign_)
        dc_.SetTextAlign(textAlign_);
    if (dc_.BrushOrigin() != brushOrigin_)
        dc_.SetBrushOrigin(brushOrigin_);
    dc_.RestoreClip(clip_);
}

}  // namespace vora::gdi
