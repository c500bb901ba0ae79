#include "platform/gdi-qt/QtFont.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/gdi/FontFaces.h"

namespace vora::gdi {

namespace {

// A height of 0 asks for the default size: 9 points at the screen reference.
constexpr int kDefaultEmPixels = 12;
// Beyond any page; keeps a corrupt size from making the font engine build giant glyphs.
constexpr int kMaxEmPixels = 32767;

// The em size whose ascent plus descent is the cell height h.
int EmForCellHeight(const QFont& font, LONG h) {
    QFont probe = font;
    probe.setPixelSize(1000);
    const QFontMetricsF m(probe);
    const double cell = m.ascent() + m.descent();
    const double em = cell > 0 ? h * 1000.0 / cell : h;
    return static_cast<int>(std::lround(std::min<double>(em, kMaxEmPixels)));
}

}  // namespace

QFont RealiseFont(const FontDesc& desc) {
    QFont font(QString::fromStdString(InstalledFace(desc.face)));
    font.setKerning(false);
    font.setItalic(desc.italic);
    font.setUnderline(desc.underline);
    const LONG weight = desc.weight <= 0 ? 400 : std::clamp<LONG>(desc.weight, 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight));
    int em = kDefaultEmPixels;
    if (desc.height < 0)
        em = desc.height < -kMaxEmPixels ? kMaxEmPixels : -desc.height;
    else if (desc.height > 0)
        em = EmForCellHeight(font, desc.height);
    font.setPixelSize(std::clamp(em, 1, kMaxEmPixels));
    return font;
}

SIZE MeasureText(const QFont& font, QPaintDevice* device, std::string_view text) {
    const QFontMetrics m(font, device);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return SIZE{m.horizontalAdvance(s), m.ascent() + m.descent()};
}

TextMetrics MeasureFont(const QFont& font, QPaintDevice* device) {
    const QFontMetrics m(font, device);
    return TextMetrics{m.ascent() + m.descent(), m.ascent(), m.descent(), m.averageCharWidth()};
}

}  // namespace vora::gdi
