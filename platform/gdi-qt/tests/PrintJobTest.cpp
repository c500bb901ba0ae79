// Print jobs on a PDF writer and on a printer printing to a file, read back with the PDF
// tools; and the metrics-only printer DC beside them.
#include "platform/gdi-qt/PrintJob.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QStandardPaths>
#include <QtEndian>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>

#include "platform/gdi-qt/PrintablePage.h"
#include "platform/gdi-qt/PrinterMetricsDc.h"
#include "platform/gdi-qt/tests/GdiQtTesting.h"
#include "testing/PdfTools.h"
#include "testing/TempDir.h"

namespace vora::gdi {
namespace {

using testing::EnsureApplication;

struct DeviceKind {
    const char* name;
    std::function<std::unique_ptr<QPagedPaintDevice>(const std::string& path, int dpi)> make;
};

// Both kinds print A4 without margins, so a DC's area is the whole sheet.
const DeviceKind kDevices[] = {
    {"pdf writer",
     [](const std::string& path, int dpi) -> std::unique_ptr<QPagedPaintDevice> {
         auto w = std::make_unique<QPdfWriter>(QString::fromStdString(path));
         w->setResolution(dpi);
         w->setPageSize(QPageSize(QPageSize::A4));
         w->setPageMargins(QMarginsF(0, 0, 0, 0));
         return w;
     }},
    {"printer",
     [](const std::string& path, int dpi) -> std::unique_ptr<QPagedPaintDevice> {
         auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
         p->setOutputFormat(QPrinter::PdfFormat);
         p->setOutputFileName(QString::fromStdString(path));
         p->setResolution(dpi);
         p->setPageSize(QPageSize(QPageSize::A4));
         p->setPageMargins(QMarginsF(0, 0, 0, 0));
         return p;
     }},
};

using vora::testing::PdfPageCount;
using vora::testing::PdfPageSize;
using vora::testing::RunPdfTool;

// Page n rendered in grey at a low resolution.
QImage PdfPageImage(const std::string& pdf, int n, const std::filesystem::path& dir) {
    const std::string stem = (dir / ("page" + std::to_string(n))).string();
    RunPdfTool({"pdftoppm", "-gray", "-r", "20", "-singlefile", "-f", std::to_string(n), "-l",
                std::to_string(n), pdf, stem});
    return QImage(QString::fromStdString(stem + ".pgm"));
}

bool DarkAt(const QImage& img, double fx, double fy) {
    return qGray(img.pixel(int(fx * img.width()), int(fy * img.height()))) < 64;
}

// A black square in the bottom-right tenth of the page and a line of text near the top.
void MarkPage(DeviceContext& dc, const char* text) {
    const SIZE s = dc.DeviceSize();
    dc.FillRect({s.cx * 9 / 10, s.cy * 9 / 10, s.cx, s.cy}, StockBrush(StockBrushId::Black));
    SelectedFont font(dc, CreateFont(FontDesc{.height = -s.cy / 40, .face = "Arial"}));
    dc.TextOut(s.cx / 10, s.cy / 10, text);
}

// The orientation is set before each page and the DC takes the page's own size, so the
// landscape page after a portrait one is drawn whole, out to its far corner.
TEST(PrintJob, PortraitThenLandscapePagesInOneDocument) {
    EnsureApplication();
    for (const DeviceKind& kind : kDevices) {
        SCOPED_TRACE(kind.name);
        vora::testing::TempDir dir("vora-print");
        const std::string pdf = dir.File("job.pdf");
        auto device = kind.make(pdf, 300);
        SIZE portrait{}, landscape{};
        {
            PrintJob job(*device);
            DeviceContext* dc = job.NewPage(QPageLayout::Portrait);
            ASSERT_NE(dc, nullptr);
            portrait = dc->DeviceSize();
            EXPECT_EQ(dc->DpiX(), 300);
            EXPECT_TRUE(dc->IsPrinter());
            MarkPage(*dc, "Portrait page");
            dc = job.NewPage(QPageLayout::Landscape);
            ASSERT_NE(dc, nullptr);
            landscape = dc->DeviceSize();
            MarkPage(*dc, "Landscape page");
            EXPECT_TRUE(job.Finish());
        }
        // A4 at 300 dpi: 2480 by 3508 dots.
        EXPECT_NEAR(portrait.cx, 2480, 1);
        EXPECT_NEAR(portrait.cy, 3508, 1);
        EXPECT_EQ(landscape.cx, portrait.cy);
        EXPECT_EQ(landscape.cy, portrait.cx);

        EXPECT_EQ(PdfPageCount(pdf), 2);
        const QSizeF first = PdfPageSize(pdf, 1), second = PdfPageSize(pdf, 2);
        EXPECT_LT(first.width(), first.height());
        EXPECT_GT(second.width(), second.height());
        EXPECT_NE(RunPdfTool({"pdftotext", "-f", "1", "-l", "1", pdf, "-"}).find("Portrait page"),
                  std::string::npos);
        EXPECT_NE(RunPdfTool({"pdftotext", "-f", "2", "-l", "2", pdf, "-"}).find("Landscape page"),
                  std::string::npos);
        for (int n : {1, 2}) {
            const QImage img = PdfPageImage(pdf, n, dir.Path());
            ASSERT_FALSE(img.isNull()) << "page " << n;
            EXPECT_TRUE(DarkAt(img, 0.95, 0.95)) << "far corner of page " << n;
            EXPECT_FALSE(DarkAt(img, 0.85, 0.85)) << "page " << n;
        }
    }
}

TEST(PrintJob, UnwritableOutputGivesNoPageAndAFailedJob) {
    EnsureApplication();
    vora::testing::TempDir dir("vora-print");
    for (const DeviceKind& kind : kDevices) {
        SCOPED_TRACE(kind.name);
        auto device = kind.make(dir.File("missing/job.pdf"), 300);
        PrintJob job(*device);
        EXPECT_EQ(job.NewPage(QPageLayout::Portrait), nullptr);
        EXPECT_EQ(job.NewPage(QPageLayout::Landscape), nullptr);
        EXPECT_FALSE(job.Finish());
    }
}

// Counting pages happens on the metrics-only DC, drawing on the job's: both must measure
// alike, or the page a row lands on would differ between the count and the print.
TEST(PrinterMetricsDc, AnswersWithoutAJobAndMeasuresAsTheJobDraws) {
    EnsureApplication();
    const char* text = "Fetal heart rate signal lost, then regained after repositioning";
    for (const DeviceKind& kind : kDevices) {
        SCOPED_TRACE(kind.name);
        vora::testing::TempDir dir("vora-print");
        const std::string pdf = dir.File("job.pdf");
        auto device = kind.make(pdf, 600);
        device->setPageOrientation(QPageLayout::Landscape);

        SIZE size{}, extent{};
        TextMetrics metrics{};
        RECT wrapped{0, 0, 1500, 0};
        {
            PrinterMetricsDc dc(*device);
            size = dc.DeviceSize();
            EXPECT_EQ(dc.DpiX(), 600);
            EXPECT_EQ(dc.DpiY(), 600);
            EXPECT_TRUE(dc.IsPrinter());
            SelectedFont font(dc, CreateFont(FontDesc{.height = -83, .face = "Arial"}));
            extent = dc.GetTextExtent(text);
            metrics = dc.GetTextMetrics();
            dc.DrawText(text, &wrapped, DT_WORDBREAK | DT_CALCRECT);
            dc.Rectangle(0, 0, 100, 100);  // draws nothing and starts nothing
        }
        EXPECT_EQ(size.cx, PrintableSize(device->pageLayout(), 600).cx);
        EXPECT_GT(size.cx, size.cy);
        EXPECT_GT(extent.cx, 1500);
        EXPECT_GT(wrapped.bottom, metrics.height);  // the text took more than one line
        EXPECT_FALSE(std::filesystem::exists(pdf));
        if (auto* printer = dynamic_cast<QPrinter*>(device.get())) {
            EXPECT_EQ(printer->printerState(), QPrinter::Idle);
        }

        PrintJob job(*device);
        DeviceContext* dc = job.NewPage(QPageLayout::Landscape);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(dc->DeviceSize().cx, size.cx);
        EXPECT_EQ(dc->DeviceSize().cy, size.cy);
        SelectedFont font(*dc, CreateFont(FontDesc{.height = -83, .face = "Arial"}));
        EXPECT_EQ(dc->GetTextExtent(text).cx, extent.cx);
        EXPECT_EQ(dc->GetTextMetrics().height, metrics.height);
        RECT drawnWrap{0, 0, 1500, 0};
        dc->DrawText(text, &drawnWrap, DT_WORDBREAK | DT_CALCRECT);
        EXPECT_EQ(drawnWrap.bottom, wrapped.bottom);
    }
}

// The bytes of the file, and its streams inflated (page contents, images).
struct PdfBytes {
    std::string file;
    std::string streams;
};

PdfBytes ReadPdfBytes(const std::string& pdf) {
    QFile f(QString::fromStdString(pdf));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    PdfBytes out{f.readAll().toStdString(), {}};
    for (size_t at = out.file.find("stream\n"); at != std::string::npos;
         at = out.file.find("stream\n", at + 1)) {
        const size_t begin = at + 7, end = out.file.find("endstream", begin);
        if (end == std::string::npos)
            break;
        // qUncompress wants the inflated size first; a bound that is too small only costs
        // it a second buffer.
        QByteArray z(4, '\0');
        qToBigEndian<quint32>(1 << 20, z.data());
        z += QByteArray(out.file.data() + begin, static_cast<qsizetype>(end - begin));
        out.streams += qUncompress(z).toStdString();
        at = end;
    }
    return out;
}

size_t Count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

PenPtr CheckerPen() {
    ColourPattern checker{};
    for (size_t i = 0; i < checker.size(); ++i)
        checker[i] = (i / 8 + i % 8) % 2 == 0 ? RGB(192, 192, 192) : RGB(255, 255, 255);
    return CreatePen(PenDesc{.type = PenType::Geometric, .width = 0, .pattern = checker});
}

// A dotted grid is hundreds of lines of one pattern pen on every page: the pattern is one
// lossless image for the whole job and one pattern for the lines drawn together, not one
// of each for every line.
TEST(PrintJob, APatternPenUsedAgainIsOnePatternAndOneLosslessImage) {
    EnsureApplication();
    vora::testing::TempDir dir("vora-print");
    const std::string pdf = dir.File("dots.pdf");
    auto device = kDevices[0].make(pdf, 600);
    {
        PrintJob job(*device);
        for (int page = 0; page < 2; ++page) {
            DeviceContext* dc = job.NewPage(QPageLayout::Landscape);
            ASSERT_NE(dc, nullptr);
            SelectedPen pen(*dc, CheckerPen());
            for (LONG y : {100, 200, 300}) {
                dc->MoveTo(100, y);
                dc->LineTo(2000, y);
            }
        }
        EXPECT_TRUE(job.Finish());
    }
    const PdfBytes bytes = ReadPdfBytes(pdf);
    EXPECT_EQ(Count(bytes.file, "/Type /Pattern"), 2u) << "one for each page's lines";
    EXPECT_EQ(Count(bytes.file, "/Subtype /Image"), 1u);
    EXPECT_EQ(Count(bytes.file, "/DCTDecode"), 0u);
}

// A curve of many segments in one pen is one stroked path with the pen set up once, and a
// fill of many rectangles one brush set-up; the page still shows every part.
TEST(PrintJob, ARunOfSegmentsIsOnePathAndFillsAreWhole) {
    EnsureApplication();
    vora::testing::TempDir dir("vora-print");
    const std::string pdf = dir.File("curve.pdf");
    auto device = kDevices[0].make(pdf, 300);
    {
        PrintJob job(*device);
        DeviceContext* dc = job.NewPage(QPageLayout::Portrait);
        ASSERT_NE(dc, nullptr);
        const PenDesc wide{
            .type = PenType::Geometric, .width = 6, .color = RGB(0, 0, 160), .roundEnds = true};
        {
            SelectedPen pen(*dc, CreatePen(wide));
            dc->MoveTo(200, 1000);
            for (LONG i = 1; i <= 200; ++i)
                dc->LineTo(200 + 10 * i, 1000 + (i % 2) * 40);
        }
        // A tall fill that a screen would paint in bands.
        dc->FillRect({2000, 1500, 2200, 3400}, StockBrush(StockBrushId::Black));
        EXPECT_TRUE(job.Finish());
    }
    const PdfBytes bytes = ReadPdfBytes(pdf);
    EXPECT_EQ(Count(bytes.streams, "\nS\n"), 1u);
    EXPECT_EQ(Count(bytes.streams, "\n6 w "), 1u) << "the pen set up once";
    EXPECT_EQ(Count(bytes.streams, " re\n"), 1u);
    const QImage img = PdfPageImage(pdf, 1, dir.Path());
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(DarkAt(img, 2100.0 / 2480, 3300.0 / 3508));
    EXPECT_LT(qBlue(img.pixel(img.width() * 1200 / 2480, img.height() * 1010 / 3508)), 200)
        << "the curve's middle";
}

}  // namespace
}  // namespace vora::gdi
