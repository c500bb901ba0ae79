/*
 * Keeps a QFont in step with BasicDc's selected font and measures text with it on the device given
 * at construction.
 */
#include "platform/gdi-qt/QtTextDc.h"

#include "platform/gdi-qt/QtFont.h"

namespace vora::gdi {

QtTextDc::QtTextDc(SIZE deviceSize, LONG dpiX, LONG dpiY, bool printer, QPaintDevice* device)
    : BasicDc(deviceSize, dpiX, dpiY, printer),
      device_(device),
      font_(RealiseFont(SelectedFont()->desc)) {}

FontPtr QtTextDc::SelectFont(FontPtr font) {
    FontPtr previous = BasicDc::SelectFont(std::move(font));
    // The QFont is realised again only when the base hands back a previous font; otherwise font_
    // stays as it was.
    if (previous)
        font_ = RealiseFont(SelectedFont()->desc);
    return previous;
}

SIZE QtTextDc::GetTextExtent(std::string_view text) const {
    return MeasureText(font_, device_, text);
}

TextMetrics QtTextDc::GetTextMetrics() const {
    return MeasureFont(font_, device_);
}

}  // namespace vora::gdi
