#pragma once
// The text side shared by every DC over a Qt device: the selected font realised as a QFont
// and text measured on the device that draws it, so a layout measured without drawing
// breaks its lines where the drawing does. Subclasses draw.
#include <QFont>

#include "platform/base/Export.h"
#include "platform/gdi/BasicDc.h"

class QPaintDevice;

namespace vora::gdi {

class VORA_EXPORT QtTextDc : public BasicDc {
  public:
    // The device measures the text; it must outlive the DC.
    QtTextDc(SIZE deviceSize, LONG dpiX, LONG dpiY, bool printer, QPaintDevice* device);

    FontPtr SelectFont(FontPtr font) override;
    SIZE GetTextExtent(std::string_view text) const override;
    TextMetrics GetTextMetrics() const override;

  protected:
    // The selected font as Qt draws it.
    const QFont& Font() const { return font_; }

  private:
    QPaintDevice* device_;
    QFont font_;
};

}  // namespace vora::gdi
