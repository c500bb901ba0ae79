// Draws the viewer's pictures (toolbar buttons, program icon, about-box banner) into the
// PNG files that the program carries as resources. Run it when a picture changes:
//     QT_QPA_PLATFORM=offscreen vora_draw_viewer_images viewer/resources
// The program itself never draws them; it only loads the files.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/gdi-qt/OutputFile.h"
#include "platform/posix/FileSizeSignal.h"
#include "platform/posix/StandardOutput.h"

namespace {

// Shared palette: the ink serves outlines and digits, the red and blue serve traces and arrows,
// and the grid and paper tones are used by both the toolbar bands and the program icon, so the
// pictures match one another.
const QColor kInk(40, 40, 48);
const QColor kTraceRed(200, 30, 40);
const QColor kTraceBlue(30, 70, 190);
const QColor kGrid(236, 170, 176);
const QColor kPaper(255, 252, 246);

// Digits 3 pixels wide and 5 high, one string per row: crisp at toolbar size.
const char* const kDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"}};

// Draws each character of `number` as a digit from kDigits, each cell a scale-by-scale square,
// stepping 4 cells per digit (3 columns and a gap). For example, "240" at x 5 with scale 1 starts
// its digits at 5, 9 and 13, so the last ends at column 15 of a 16-pixel button.
void PixelNumber(QPainter& p, const char* number, int x, int y, int scale, const QColor& colour) {
    for (; *number != '\0'; ++number, x += 4 * scale) {
        // Only the characters '0' to '9' index the table; every caller passes digit strings.
        const int digit = *number - '0';
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (kDigits[digit][row][column] == '#') {
                    p.fillRect(x + column * scale, y + row * scale, scale, scale, colour);
                }
            }
        }
    }
}

// QImage leaves new pixel data uninitialised, so the fill makes whatever a drawing leaves
// untouched transparent in the PNG.
QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// With a 1-pixel pen Qt's drawRect covers width+1 by height+1 pixels, so the folder body spans
// columns 1 to 13 and rows 4 to 13, inside the 16-pixel button.
void Folder(QPainter& p) {
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(1, 4, 12, 9);
    p.drawRect(1, 3, 5, 1);
    p.setBrush(QColor(252, 226, 130));
    p.drawPolygon(QPolygon({{3, 7}, {15, 7}, {13, 13}, {1, 13}}));
}

void Printer(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 6);
    p.setBrush(QColor(170, 170, 180));
    p.drawRect(1, 6, 13, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);
    p.fillRect(11, 8, 2, 1, QColor(60, 180, 60));
}

void Preview(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 9, 12);
    p.drawLine(3, 4, 8, 4);
    p.drawLine(3, 6, 6, 6);
    // Antialiasing is switched on only after the page and its lines, so those stay on whole
    // pixels; only the lens and handle are smoothed.
    p.setRenderHint(QPainter::Antialiasing);
    // An alpha of 200 lets the page lines show faintly through the lens.
    p.setBrush(QColor(190, 220, 250, 200));
    p.drawEllipse(QPointF(9.5, 8.5), 3.5, 3.5);
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(12, 11), QPointF(14.5, 13.5));
}

void Envelope(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(1, 3, 13, 9);
    p.drawLine(1, 3, 8, 9);
    p.drawLine(14, 3, 7, 9);
}

void Badge(QPainter& p, const QColor& colour, const QString& text) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    // Half-pixel edges put the 1-pixel outline on pixel centres, so the circle is not smeared over
    // two rows.
    p.drawEllipse(QRectF(0.5, 0.5, 14, 14));
    QFont font("DejaVu Serif");
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 15, 15), Qt::AlignCenter, text);
}

// The curve runs from x 2 to 13, with y kept between top and top+height because the sine term
// ranges over ±height/2. For example, Split's first trace (top 2.5, height 3) stays within 2.5 to
// 5.5, inside its band at rows 1 to 7.
void Trace(QPainter& p, const QColor& colour, double top, double height, double phase) {
    QPainterPath path;
    for (int x = 2; x <= 13; ++x) {
        const double y = top + height / 2 + height / 2 * std::sin((x + phase) * 0.9);
        if (x == 2) {
            path.moveTo(x, y);
        } else {
            path.lineTo(x, y);
        }
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 1.2));
    p.drawPath(path);
    // Painter state carries over to later calls on the same painter, so antialiasing is turned off
    // again to keep the next rectangles crisp; the NoBrush set above also stays until a caller
    // sets a brush.
    p.setRenderHint(QPainter::Antialiasing, false);
}

void Band(QPainter& p, int top, int height) {
    p.setPen(kGrid.darker(130));
    p.setBrush(kPaper);
    p.drawRect(1, top, 13, height);
}

void Overview(QPainter& p) {
    Band(p, 2, 11);
    Trace(p, kTraceRed, 4, 4, 0);
    p.setPen(kTraceBlue);
    // The blue is drawn at alpha 50, so the rectangle tints the band and trace beneath it instead
    // of hiding them.
    p.setBrush(QColor(30, 70, 190, 50));
    p.drawRect(8, 2, 4, 11);
}

void Split(QPainter& p) {
    Band(p, 1, 6);
    Band(p, 8, 6);
    Trace(p, kTraceRed, 2.5, 3, 0);
    Trace(p, kTraceBlue, 9.5, 3, 2);
}

void Overlap(QPainter& p) {
    Band(p, 2, 11);
    Trace(p, kTraceRed, 4, 6, 0);
    Trace(p, kTraceBlue, 5, 5, 1.5);
}

void StData(QPainter& p) {
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(20, 130, 60));
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "ST");
}

void Speed(QPainter& p, const char* digit) {
    // At scale 2 the digit covers columns 1 to 6 and rows 1 to 10, leaving rows 11 to 15 for the
    // arrow whose head closes at (13, 13).
    PixelNumber(p, digit, 1, 1, 2, kInk);
    p.setPen(kTraceBlue);
    p.drawLine(1, 13, 13, 13);
    p.drawLine(11, 11, 13, 13);
    p.drawLine(11, 15, 13, 13);
}

void RateScale(QPainter& p, const char* low, const char* high) {
    p.setPen(kTraceRed);
    // A vertical line with arrowheads at both ends, beside the two numbers.
    p.drawLine(2, 1, 2, 14);
    p.drawLine(0, 3, 2, 1);
    p.drawLine(4, 3, 2, 1);
    p.drawLine(0, 12, 2, 14);
    p.drawLine(4, 12, 2, 14);
    // The high value takes rows 1 to 5 and the low value rows 10 to 14, both starting at column 5,
    // right of the arrow.
    PixelNumber(p, high, 5, 1, 1, kInk);
    PixelNumber(p, low, 5, 10, 1, kInk);
}

// The preview's page arrows: a page with an arrow pointing back (-1) or on (+1).
void PageArrow(QPainter& p, int direction) {
    p.setPen(kInk);
    p.setBrush(Qt::white);
    // The page stands on the side away from the arrow's tip, and the arrow's tail reaches into the
    // page.
    p.drawRect(direction < 0 ? 6 : 1, 1, 8, 13);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kTraceBlue);
    const double tip = direction < 0 ? 1 : 14;
    const double base = direction < 0 ? 7 : 8;
    const double tail = direction < 0 ? 13 : 2;
    // Seven points: the tip at y 8, the head's corners at 3.5 and 12.5, and a shaft from 6.5 to
    // 9.5, so the arrow is symmetric about y 8.
    p.drawPolygon(QPolygonF(
        {{tip, 8}, {base, 3.5}, {base, 6.5}, {tail, 6.5}, {tail, 9.5}, {base, 9.5}, {base, 12.5}}));
}

void ClosePreview(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTraceRed, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

QImage Button(const std::function<void(QPainter&)>& draw) {
    QImage image = Canvas(16, 16);
    QPainter p(&image);
    draw(p);
    return image;
}

// The program's icon: a piece of the monitor's paper strip with a heart-rate curve.
QImage ProgramIcon(int size) {
    QImage image = Canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The icon is drawn in 32-unit coordinates and scaled, so any size gives the same picture; for
    // example, size 40 scales by 1.25.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(30, 50, 110), 1.5));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(1.5, 3.5, 29, 25), 3, 3);
    p.setPen(QPen(kGrid, 0.8));
    // Grid lines every 5 units: columns 6, 11, 16, 21 and 26, and rows 8, 13, 18 and 23.
    for (int x = 6; x < 30; x += 5) {
        p.drawLine(QPointF(x, 5), QPointF(x, 27));
    }
    for (int y = 8; y < 28; y += 5) {
        p.drawLine(QPointF(3, y), QPointF(29, y));
    }
    QPainterPath curve;
    curve.moveTo(3, 14);
    // The curve is flat around y 14 except for the spike up to 9 and down to 21 in the middle.
    const double points[][2] = {{7, 13},  {9, 15},  {11, 12}, {13, 14}, {15, 9},
                                {17, 21}, {19, 13}, {22, 15}, {25, 12}, {29, 14}};
    for (const auto& point : points) {
        curve.lineTo(point[0], point[1]);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kTraceRed, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curve);
    return image;
}

// The about box's banner: the product's name over the paper strip. The box paints the
// release on it, so the picture stays right whatever the version.
QImage Banner() {
    // No transparent fill is needed here: the gradient below paints every pixel.
    QImage image(308, 102, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 102);
    sky.setColorAt(0, QColor(24, 52, 120));
    sky.setColorAt(1, QColor(50, 110, 190));
    p.fillRect(image.rect(), sky);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int x = 0; x < 308; x += 12) {
        p.drawLine(x, 0, x, 102);
    }
    for (int y = 5; y < 102; y += 12) {
        p.drawLine(0, y, 308, y);
    }
    QPainterPath curve;
    curve.moveTo(0, 78);
    for (int x = 0; x <= 308; x += 4) {
        // The two sines add up to at most ±12, so the curve stays between rows 66 and 90.
        const double beat = std::sin(x * 0.09) * 5 + std::sin(x * 0.023) * 7;
        curve.lineTo(x, 78 + beat);
    }
    p.setPen(QPen(QColor(255, 120, 130), 2.5));
    p.drawPath(curve);
    // ProgramIcon(40) draws the icon at the size it is placed at, not a 32-pixel picture
    // stretched; the title then starts at x 64, 10 pixels right of the icon's edge at 54.
    p.drawImage(QRect(14, 10, 40, 40), ProgramIcon(40));
    QFont title("DejaVu Sans");
    title.setBold(true);
    title.setPixelSize(30);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(64, 6, 240, 40), Qt::AlignLeft | Qt::AlignVCenter, "VORA Viewer");
    return image;
}

bool Save(const QImage& image, const std::string& dir, const char* name) {
    std::string error;
    // The callback writes the PNG into the device that WriteOutputFile supplies; if it fails,
    // `error` holds the reason, which is printed after the program's name.
    if (!vora::gdi::WriteOutputFile(
            dir + "/" + name + ".png",
            [&](QIODevice& device) { return image.save(&device, "PNG"); }, &error)) {
        std::fprintf(stderr, "vora_draw_viewer_images: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vora::posix::CatchFileSizeSignal();
    constexpr char kUsage[] = "usage: vora_draw_viewer_images <directory>\n";
    // Help goes to standard output with exit code 0; if writing it fails, StandardOutputFailed
    // supplies the exit code.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        return vora::posix::WriteStandardOutput(kUsage)
                   ? 0
                   : vora::posix::StandardOutputFailed("vora_draw_viewer_images", errno);
    }
    // A wrong argument count, or any other argument starting with '-', prints the usage to
    // standard error and exits with 2.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    // Drawing text with QFont needs a QGuiApplication, so it is created before any picture is
    // drawn.
    QGuiApplication app(argc, argv);
    const std::string dir = argv[1];
    const std::pair<const char*, std::function<void(QPainter&)>> buttons[] = {
        {"57601", Folder},
        {"57607", Printer},
        {"241", Preview},
        {"252", Envelope},
        {"204", [](QPainter& p) { Badge(p, QColor(40, 110, 200), "i"); }},
        {"203", Overview},
        {"32786", Split},
        {"32787", Overlap},
        {"32784", StData},
        {"57664", [](QPainter& p) { Badge(p, QColor(60, 140, 90), "?"); }},
        {"32782", [](QPainter& p) { Speed(p, "1"); }},
        {"32777", [](QPainter& p) { Speed(p, "2"); }},
        {"32778", [](QPainter& p) { Speed(p, "3"); }},
        {"218", [](QPainter& p) { RateScale(p, "30", "240"); }},
        {"217", [](QPainter& p) { RateScale(p, "50", "210"); }},
        {"32807", [](QPainter& p) { PageArrow(p, -1); }},
        {"32808", [](QPainter& p) { PageArrow(p, +1); }},
        {"32809", ClosePreview},
    };
    bool ok = true;
    for (const auto& [name, draw] : buttons) {
        // Save is called before `&& ok`, so every file is still written after an earlier failure;
        // the exit code is 1 if any save failed.
        ok = Save(Button(draw), dir, name) && ok;
    }
    ok = Save(ProgramIcon(32), dir, "128") && ok;
    ok = Save(Banner(), dir, "240") && ok;
    return ok ? 0 : 1;
}
