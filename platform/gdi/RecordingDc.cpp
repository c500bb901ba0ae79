/*
 * A device context that writes each state change and drawing call to a text log instead of
 * painting. Selections, colours, alignment, position and clipping are still passed on to BasicDc,
 * so later queries see them. TextOut also stores each text with its computed box and the clip box
 * in force. Text is measured from the selected font's height alone, so every box is predictable.
 * After drawing, DrawingCalls filters the log, and Unrestored compares the current selections with
 * those captured at construction.
 */
#include "platform/gdi/RecordingDc.h"

#include <algorithm>
#include <cstdio>

namespace vora::gdi {

namespace {

std::string Hex(DWORD v, int digits) {
    char buf[16];
    // %0*X pads to the given width, so Hex(0x5, 4) gives "0005"; 16 bytes hold the widest
    // eight-digit value.
    std::snprintf(buf, sizeof buf, "%0*X", digits, v);
    return buf;
}

// "#RRGGBB", the way colours are usually written, whatever the byte order inside.
std::string Colour(COLORREF c) {
    // Seven characters plus the terminator fill the buffer exactly.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

// Comma-joined with no spaces; PatBlt passes its width and height through it as the last two
// values.
std::string Rect(LONG l, LONG t, LONG r, LONG b) {
    return std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
           std::to_string(b);
}

const char* StyleName(PenStyle s) {
    switch (s) {
        case PenStyle::Solid:
            return "solid";
        case PenStyle::Dash:
            return "dash";
        case PenStyle::Dot:
            return "dot";
        case PenStyle::DashDot:
            return "dashdot";
        case PenStyle::DashDotDot:
            return "dashdotdot";
        case PenStyle::Null:
            return "null";
    }
    return "?";
}

bool IsDrawingCall(const std::string& call) {
    static const char* const kinds[] = {"LineTo(",    "Polyline(", "Ellipse(",  "Rectangle(",
                                        "PatBlt(",    "FillRect(", "FrameRgn(", "DrawEdge(",
                                        "DrawImage(", "TextOut(",  "DrawText(", "MoveTo("};
    // rfind at position 0 is a prefix test, so only entries that begin with one of these kinds
    // count. Select, Set and clip entries are left out, while MoveTo is kept.
    return std::any_of(std::begin(kinds), std::end(kinds),
                       [&](const char* k) { return call.rfind(k, 0) == 0; });
}

}  // namespace

// The base is built first, so the selections read here are the ones it starts with, and Unrestored
// measures against them.
RecordingDc::RecordingDc(SIZE deviceSize, LONG dpi, bool printer)
    : BasicDc(deviceSize, dpi, dpi, printer),
      initialPen_(SelectedPen()),
      initialBrush_(SelectedBrush()),
      initialFont_(SelectedFont()) {}

std::vector<std::string> RecordingDc::DrawingCalls() const {
    std::vector<std::string> out;
    // Keeps log order.
    std::copy_if(log_.begin(), log_.end(), std::back_inserter(out), IsDrawingCall);
    return out;
}

bool RecordingDc::SelectionsRestored() const {
    return Unrestored().empty();
}

std::vector<std::string> RecordingDc::Unrestored() const {
    std::vector<std::string> out;
    // shared_ptr comparison is by pointer, so reselecting an equal but newly created pen still
    // counts as unrestored.
    if (SelectedPen() != initialPen_)
        out.push_back("pen");
    if (SelectedBrush() != initialBrush_)
        out.push_back("brush");
    if (SelectedFont() != initialFont_)
        out.push_back("font");
    return out;
}

std::string RecordingDc::Describe(const Pen* pen) {
    if (!pen)
        return "null";
    const PenDesc& d = pen->desc;
    std::string out = std::string("pen(") +
                      (d.type == PenType::Geometric ? "geometric," : "cosmetic,") +
                      StyleName(d.style) + "," + std::to_string(d.width) + "," + Colour(d.color) +
                      (d.roundEnds ? ",round" : "");
    // Each colour is listed once in first-seen order, so a 64-cell pattern of two alternating
    // colours prints two entries after ",pattern".
    if (d.pattern) {
        // The pattern's colours in the order they first appear.
        std::vector<COLORREF> colours;
        for (COLORREF c : *d.pattern)
            if (std::find(colours.begin(), colours.end(), c) == colours.end())
                colours.push_back(c);
        out += ",pattern";
        for (COLORREF c : colours)
            out += ":" + Colour(c);
    }
    return out + ")";
}

std::string RecordingDc::Describe(const Brush* brush) {
    if (!brush)
        return "null";
    const BrushDesc& d = brush->desc;
    switch (d.style) {
        case BrushStyle::Null:
            return "brush(null)";
        case BrushStyle::Solid:
            return "brush(solid," + Colour(d.color) + ")";
        case BrushStyle::Pattern: {
            std::string bits;
            // Each row becomes two hex digits with bit 7 in the leftmost digit, so the eight rows
            // give sixteen digits.
            for (BYTE row : d.pattern)
                bits += Hex(row, 2);
            return "brush(pattern," + bits + ")";
        }
    }
    return "brush(?)";
}

std::string RecordingDc::Describe(const Font* font) {
    if (!font)
        return "null";
    const FontDesc& d = font->desc;
    // Italic, underline and escapement appear only when set, so a plain font logs as just face,
    // height and weight.
    return "font(" + d.face + "," + std::to_string(d.height) + "," + std::to_string(d.weight) +
           (d.italic ? ",italic" : "") + (d.underline ? ",underline" : "") +
           (d.escapement ? "," + std::to_string(d.escapement) : "") + ")";
}

// Each setter logs the requested value first and then delegates, returning whatever BasicDc
// returns.
PenPtr RecordingDc::SelectPen(PenPtr pen) {
    Record("SelectPen(" + Describe(pen.get()) + ")");
    return BasicDc::SelectPen(std::move(pen));
}

BrushPtr RecordingDc::SelectBrush(BrushPtr brush) {
    Record("SelectBrush(" + Describe(brush.get()) + ")");
    return BasicDc::SelectBrush(std::move(brush));
}

FontPtr RecordingDc::SelectFont(FontPtr font) {
    Record("SelectFont(" + Describe(font.get()) + ")");
    return BasicDc::SelectFont(std::move(font));
}

COLORREF RecordingDc::SetTextColor(COLORREF c) {
    Record("SetTextColor(" + Colour(c) + ")");
    return BasicDc::SetTextColor(c);
}

COLORREF RecordingDc::SetBkColor(COLORREF c) {
    Record("SetBkColor(" + Colour(c) + ")");
    return BasicDc::SetBkColor(c);
}

int RecordingDc::SetBkMode(int mode) {
    // Any mode other than TRANSPARENT is logged as opaque.
    Record(mode == TRANSPARENT ? "SetBkMode(transparent)" : "SetBkMode(opaque)");
    return BasicDc::SetBkMode(mode);
}

UINT RecordingDc::SetTextAlign(UINT align) {
    Record("SetTextAlign(" + std::to_string(align) + ")");
    return BasicDc::SetTextAlign(align);
}

POINT RecordingDc::SetBrushOrigin(POINT origin) {
    Record("SetBrushOrigin(" + std::to_string(origin.x) + "," + std::to_string(origin.y) + ")");
    return BasicDc::SetBrushOrigin(origin);
}

POINT RecordingDc::MoveTo(LONG x, LONG y) {
    Record("MoveTo(" + std::to_string(x) + "," + std::to_string(y) + ")");
    return BasicDc::MoveTo(x, y);
}

void RecordingDc::LineTo(LONG x, LONG y) {
    Record("LineTo(" + std::to_string(x) + "," + std::to_string(y) + ")");
    BasicDc::LineTo(x, y);
}

// Points are written as space-separated x,y pairs, as in Polyline(0,0 5,5). This and the calls
// below it are only recorded and are not passed to BasicDc.
void RecordingDc::Polyline(std::span<const POINT> points) {
    std::string call = "Polyline(";
    for (size_t i = 0; i < points.size(); ++i) {
        if (i)
            call += " ";
        call += std::to_string(points[i].x) + "," + std::to_string(points[i].y);
    }
    Record(call + ")");
}

void RecordingDc::Ellipse(LONG left, LONG top, LONG right, LONG bottom) {
    Record("Ellipse(" + Rect(left, top, right, bottom) + ")");
}

void RecordingDc::Rectangle(LONG left, LONG top, LONG right, LONG bottom) {
    Record("Rectangle(" + Rect(left, top, right, bottom) + ")");
}

void RecordingDc::PatBlt(LONG x, LONG y, LONG width, LONG height, DWORD rop) {
    // The raster operation is written as eight hex digits.
    Record("PatBlt(" + Rect(x, y, width, height) + ",0x" + Hex(rop, 8) + ")");
}

void RecordingDc::FillRect(const RECT& rc, const BrushPtr& brush) {
    Record("FillRect(" + Rect(rc.left, rc.top, rc.right, rc.bottom) + "," + Describe(brush.get()) +
           ")");
}

void RecordingDc::FrameRgn(const Region& rgn, const BrushPtr& brush, LONG width, LONG height) {
    // Only the region's bounding box is logged, not its shape.
    RECT b = rgn.Box();
    Record("FrameRgn(" + Rect(b.left, b.top, b.right, b.bottom) + "," + Describe(brush.get()) +
           "," + std::to_string(width) + "," + std::to_string(height) + ")");
}

void RecordingDc::DrawEdge(const RECT& rc, UINT edge, UINT sides) {
    Record("DrawEdge(" + Rect(rc.left, rc.top, rc.right, rc.bottom) + ",0x" + Hex(edge, 4) + ",0x" +
           Hex(sides, 4) + ")");
}

void RecordingDc::DrawImage(LONG x, LONG y, const Image& image) {
    Record("DrawImage(" + std::to_string(x) + "," + std::to_string(y) + "," +
           std::to_string(image.width) + "x" + std::to_string(image.height) + "," + image.name +
           ")");
}

void RecordingDc::TextOut(LONG x, LONG y, std::string_view text) {
    Record("TextOut(" + std::to_string(x) + "," + std::to_string(y) + ",\"" + std::string(text) +
           "\")");
    // The clip box stored with the text is the one in force at this call.
    texts_.push_back(DrawnText{std::string(text), TextBox(x, y, text), GetClipBox()});
}

// Computes offsets along and across the text from the alignment, then places them according to the
// font's escapement.
RECT RecordingDc::TextBox(LONG x, LONG y, std::string_view text) const {
    const SIZE e = GetTextExtent(text);
    const UINT align = TextAlign();
    // Along the text and across it, from the reference point, as the text is written.
    LONG along = 0;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so it is tested whole first; TA_BASELINE (24)
    // likewise contains TA_BOTTOM (8).
    if ((align & TA_CENTER) == TA_CENTER)
        along = -e.cx / 2;
    else if (align & TA_RIGHT)
        along = -e.cx;
    LONG across = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        across = -GetTextMetrics().ascent;
    else if (align & TA_BOTTOM)
        across = -e.cy;
    const FontPtr font = SelectedFont();
    // Brings the escapement into 0..3599, so -900 becomes 2700; any value that is not an exact
    // multiple of 900 falls to the unrotated default.
    const LONG turn = font ? ((font->desc.escapement % 3600) + 3600) % 3600 : 0;
    // With a 16-pixel font, "Hi" is 16x16 with ascent 13. At (100,50) with TA_CENTER|TA_BASELINE,
    // along is -8 and across -13. That gives {92,37,108,53} unrotated and {87,42,103,58} at 900.
    switch (turn) {
        case 900:  // upward
            return RECT{x + across, y - along - e.cx, x + across + e.cy, y - along};
        case 1800:
            return RECT{x - along - e.cx, y - across - e.cy, x - along, y - across};
        case 2700:  // downward
            return RECT{x - across - e.cy, y + along, x - across, y + along + e.cx};
        default:
            return RECT{x + along, y + across, x + along + e.cx, y + across + e.cy};
    }
}

LONG RecordingDc::FontHeight() const {
    FontPtr f = SelectedFont();
    // With no font selected the height is 16; a negative em-size height is taken as its magnitude,
    // so -13 and 13 measure alike.
    LONG h = f ? f->desc.height : 16;
    return h < 0 ? -h : h;
}

LONG RecordingDc::CharWidth() const {
    // Half the height, but at least 1, so a one-pixel font still advances.
    return std::max<LONG>(1, FontHeight() / 2);
}

SIZE RecordingDc::GetTextExtent(std::string_view text) const {
    // Count code points, not bytes.
    LONG n = 0;
    // Bytes of the form 10xxxxxx are UTF-8 continuation bytes and are skipped, so a two-byte "é"
    // counts as one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    // Every character has the same width, so "Hi" in a 16-pixel font is 16 wide.
    return SIZE{n * CharWidth(), GetTextMetrics().height};
}

TextMetrics RecordingDc::GetTextMetrics() const {
    const LONG h = FontHeight();
    // A fifth of the height lies below the baseline: height 16 gives descent 3 and ascent 13.
    LONG descent = h / 5;
    return TextMetrics{h, h - descent, descent, CharWidth()};
}

void RecordingDc::PaintText(std::string_view text, const RECT& rc, UINT format, const TextLayout&) {
    // Logged under the name DrawText so that DrawingCalls picks it up; the layout argument is not
    // used.
    Record("DrawText(\"" + std::string(text) + "\"," + Rect(rc.left, rc.top, rc.right, rc.bottom) +
           ",0x" + Hex(format, 4) + ")");
}

void RecordingDc::SelectClipRegion(const Region* rgn) {
    // A null region is logged as null and still passed on.
    if (rgn) {
        RECT b = rgn->Box();
        Record("SelectClipRegion(" + Rect(b.left, b.top, b.right, b.bottom) + ")");
    } else {
        Record("SelectClipRegion(null)");
    }
    BasicDc::SelectClipRegion(rgn);
}

void RecordingDc::IntersectClipRect(const RECT& rc) {
    Record("IntersectClipRect(" + Rect(rc.left, rc.top, rc.right, rc.bottom) + ")");
    BasicDc::IntersectClipRect(rc);
}

void RecordingDc::ExcludeClipRect(const RECT& rc) {
    Record("ExcludeClipRect(" + Rect(rc.left, rc.top, rc.right, rc.bottom) + ")");
    BasicDc::ExcludeClipRect(rc);
}

ClipState RecordingDc::SaveClip() {
    // Logs the current clip box, read before it is saved.
    const RECT b = GetClipBox();
    Record("SaveClip(" + Rect(b.left, b.top, b.right, b.bottom) + ")");
    return BasicDc::SaveClip();
}

void RecordingDc::RestoreClip(const ClipState& saved) {
    // Logs the box of the clip being restored, not of the one it replaces.
    const RECT b = saved.clip.Box();
    Record("RestoreClip(" + Rect(b.left, b.top, b.right, b.bottom) + ")");
    BasicDc::RestoreClip(saved);
}

}  // namespace vora::gdi
