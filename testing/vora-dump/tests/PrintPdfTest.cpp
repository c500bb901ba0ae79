// vora-dump --print-pdf: a recording's whole printout through the registry's display module
// into a PDF, read back with the PDF tools: as many pages as the printout counts, event-log
// pages portrait and chart pages landscape, and every event row once over the event-log
// pages.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "testing/ChildProcess.h"
#include "testing/PdfTools.h"
#include "testing/RecordingFileBuilder.h"
#include "testing/TempDir.h"

namespace vora::testing {
namespace {

constexpr char kDemo[] = VORA_SAMPLES_DIR "/demo.vor";

// The page count vora-dump printed, or -1.
long PrintPdf(const std::string& recording, const std::string& pdf,
              std::vector<std::string> extra = {}) {
    std::vector<std::string> argv{VORA_DUMP_PROGRAM, "--print-pdf", pdf};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(recording);
    const ChildResult run = RunChild(
        argv, {"VORA_REGISTRY_DIR", "VORA_UTC_OFFSET_MINUTES=60", "QT_QPA_PLATFORM=offscreen"},
        300);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::smatch m;
    const std::regex pages("^pages ([0-9]+)\n$");
    if (!std::regex_match(run.output, m, pages))
        return -1;
    return std::stol(m[1]);
}

struct PdfPage {
    bool landscape = false;
    std::string text;
};

std::vector<PdfPage> ReadPdf(const std::string& pdf) {
    std::vector<PdfPage> pages(static_cast<size_t>(PdfPageCount(pdf)));
    for (size_t i = 0; i < pages.size(); ++i) {
        const int n = static_cast<int>(i + 1);
        const QSizeF size = PdfPageSize(pdf, n);
        pages[i].landscape = size.width() > size.height();
        pages[i].text = RunPdfTool(
            {"pdftotext", "-f", std::to_string(n), "-l", std::to_string(n), "-layout", pdf, "-"});
    }
    return pages;
}

size_t Occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

TEST(PrintPdf, TheDemoRecordingPrintsEveryPageItCountsInItsOrientation) {
    TempDir dir("vora-print-pdf");
    const std::string pdf = dir.File("demo.pdf");
    const long total = PrintPdf(kDemo, pdf);
    ASSERT_GT(total, 2);
    const std::vector<PdfPage> pages = ReadPdf(pdf);
    ASSERT_EQ(static_cast<long>(pages.size()), total);
    EXPECT_FALSE(pages.front().landscape);
    EXPECT_NE(pages.front().text.find("Event log"), std::string::npos);
    EXPECT_NE(pages.front().text.find("Tavrolin Vidavov"), std::string::npos);
    EXPECT_TRUE(pages.back().landscape);
    size_t chartPages = 0;
    for (const PdfPage& p : pages)
        chartPages += p.landscape ? 1 : 0;
    EXPECT_GE(chartPages, 1u);
    // Faster paper: more chart pages for the same recording.
    const long fast = PrintPdf(kDemo, dir.File("demo3.pdf"), {"--scale", "3"});
    EXPECT_GT(fast, total);
    EXPECT_EQ(ReadPdf(dir.File("demo3.pdf")).size(), static_cast<size_t>(fast));
}

TEST(PrintPdf, EveryEventRowAppearsOnceOverTwoColumnsAndSeveralPages) {
    TempDir dir("vora-print-pdf");
    RecordingFileBuilder b;
    constexpr int kRows = 160;
    for (int i = 0; i < kRows; ++i) {
        b.UA(20).UA(21);
        std::string note = "Qrow" + std::to_string(1000 + i);
        if (i % 9 == 4)
            note += " with a longer note that wraps over more than one line of its column";
        b.EventLog1(static_cast<uint16_t>(i + 1), i * 1000, 0, 0, event_data::Text16(note));
    }
    const std::string file = dir.File("many-events.vor");
    b.WriteFile(file);
    const std::string pdf = dir.File("many-events.pdf");
    const long total = PrintPdf(file, pdf);
    const std::vector<PdfPage> pages = ReadPdf(pdf);
    ASSERT_EQ(static_cast<long>(pages.size()), total);
    std::string eventLogText;
    size_t eventLogPages = 0;
    for (const PdfPage& p : pages) {
        if (!p.landscape) {
            ++eventLogPages;
            eventLogText += p.text;
        }
    }
    EXPECT_GE(eventLogPages, 2u);
    for (int i = 0; i < kRows; ++i) {
        const std::string row = "Qrow" + std::to_string(1000 + i);
        EXPECT_EQ(Occurrences(eventLogText, row), 1u) << row;
    }
    // The rows stand side by side in two columns on the first page.
    EXPECT_TRUE(std::regex_search(pages.front().text, std::regex("Qrow1000[^\n]*Qrow1")));
}

// Part of the demo's first chart page (grid, heart-rate curve, symbols) at 150 dpi as it
// printed when every line was drawn pixel run by pixel run: the page drawn in the PDF's own
// terms must show the same, but for anti-aliasing.
TEST(PrintPdf, AChartPageShowsWhatItShowedWhenDrawnPixelByPixel) {
    TempDir dir("vora-print-pdf");
    const std::string pdf = dir.File("demo.pdf");
    ASSERT_GT(PrintPdf(kDemo, pdf), 2);
    const std::string stem = dir.File("page2");
    RunPdfTool({"pdftoppm", "-r", "150", "-gray", "-png", "-f", "2",   "-l",          "2", "-x",
                "160",      "-y", "160", "-W",    "360",  "-H", "330", "-singlefile", pdf, stem});
    const QImage now =
        QImage(QString::fromStdString(stem + ".png")).convertToFormat(QImage::Format_Grayscale8);
    const QImage before = QImage(VORA_GOLDEN_DIR "/demo-chart-page-150dpi.png")
                              .convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(now.isNull());
    ASSERT_EQ(now.size(), before.size());
    double sum = 0;
    long faint = 0, clear = 0;
    for (int y = 0; y < now.height(); ++y) {
        for (int x = 0; x < now.width(); ++x) {
            const int d =
                std::abs(int(now.pixelColor(x, y).red()) - int(before.pixelColor(x, y).red()));
            sum += d;
            faint += d >= 8;
            clear += d >= 40;
        }
    }
    const double pixels = double(now.width()) * now.height();
    // Drawn alike, the pictures differ at the edges of the curve, where the viewer smooths
    // one path and many short strokes a little differently.
    EXPECT_LT(sum / pixels, 1.5);
    EXPECT_LT(clear / pixels, 0.01);
    EXPECT_LT(faint / pixels, 0.06);
}

// The text of the event-log areas of the event-log pages in the order it was drawn, without
// white space. The area is 10 mm to 190 mm across and 40 mm to 270 mm down the printable
// part, which starts 10 mm into the page: in points, 56.7 to 566.9 and 141.7 to 793.7.
std::string DrawnEventLogText(const std::string& pdf, const std::vector<PdfPage>& pages) {
    std::string text;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].landscape)
            continue;
        const std::string n = std::to_string(i + 1);
        for (char c : RunPdfTool({"pdftotext", "-f", n, "-l", n, "-raw", "-x", "57", "-y", "142",
                                  "-W", "509", "-H", "651", pdf, "-"}))
            if (!std::isspace(static_cast<unsigned char>(c)))
                text += c;
    }
    return text;
}

// Capital letters in no pattern (capitals: no ligature can merge two of them).
std::string Letters(size_t n, uint32_t seed) {
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        s += static_cast<char>('A' + (seed >> 16) % 26);
    }
    return s;
}

TEST(PrintPdf, NotesWithoutBlanksBreakAtTheColumnAndGoOnOverColumnsAndPages) {
    TempDir dir("vora-print-pdf");
    RecordingFileBuilder b;
    const std::vector<std::string> notes = {Letters(7000, 1), Letters(40, 2), Letters(2600, 3)};
    const std::string ackId = Letters(900, 4);
    for (size_t i = 0; i < notes.size(); ++i) {
        b.UA(20).UA(21);
        EventLog2Fields e;
        e.serial = static_cast<uint16_t>(2 * i + 1);
        e.time = static_cast<int32_t>(i * 60000);
        e.flags = 1;
        e.text = notes[i];
        if (i == 0) {  // a breech-mode entry, which carries an acknowledgement
            e.type = 1;
            e.ackMode = 2;
            e.ackTime = 30000;
            e.ackId = ackId;
        }
        b.EventLog2(e);
        b.EventLog1(static_cast<uint16_t>(2 * i + 2), static_cast<int32_t>(i * 60000 + 1000), 0, 0,
                    event_data::Text16("Qshort" + std::to_string(i)));
    }
    const std::string file = dir.File("long-notes.vor");
    b.WriteFile(file);
    const std::string pdf = dir.File("long-notes.pdf");
    const long total = PrintPdf(file, pdf);
    const std::vector<PdfPage> pages = ReadPdf(pdf);
    ASSERT_EQ(static_cast<long>(pages.size()), total);
    size_t eventLogPages = 0;
    for (const PdfPage& p : pages)
        eventLogPages += p.landscape ? 0 : 1;
    EXPECT_GE(eventLogPages, 3u) << "the first note alone fills more than two columns";

    const std::string text = DrawnEventLogText(pdf, pages);
    for (const std::string& note : notes)
        EXPECT_EQ(Occurrences(text, note), 1u) << note.substr(0, 20);
    EXPECT_EQ(Occurrences(text, "by" + ackId), 1u);
    for (size_t i = 0; i < notes.size(); ++i) {
        const std::string shortRow = "Qshort" + std::to_string(i);
        EXPECT_EQ(Occurrences(text, shortRow), 1u);
        // Each short row follows its note, and the next note follows the short row.
        EXPECT_LT(text.find(notes[i]), text.find(shortRow));
        if (i + 1 < notes.size()) {
            EXPECT_LT(text.find(shortRow), text.find(notes[i + 1]));
        }
    }
}

// What a 600 dpi picture of a word shows at its left: how far in its ink starts, and how
// much ink its first fifth holds.
struct WordStart {
    int inkOffset = 0;
    int firstFifthInk = 0;
};

WordStart StartOf(const QImage& image, const QRect& word) {
    WordStart start{word.width(), 0};
    for (int y = word.top(); y <= word.bottom(); ++y)
        for (int x = word.left(); x <= word.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                start.inkOffset = std::min(start.inkOffset, x - word.left());
                start.firstFifthInk += x - word.left() < word.width() / 5 ? 1 : 0;
            }
    return start;
}

// The demo's bold time range "09:45 - 09:49" is wider in bold than any normal time. Drawn
// right-aligned into a time column too narrow for it, its first digit was cut at the
// column's left edge. Its two times begin with the same bold "09:4", the second never near
// that edge: the first must start and hold as much ink as the second.
TEST(PrintPdf, ABoldTimeRangeIsPrintedWhole) {
    TempDir dir("vora-print-pdf");
    const std::string pdf = dir.File("demo.pdf");
    ASSERT_GT(PrintPdf(kDemo, pdf), 0);
    const std::string words = RunPdfTool({"pdftotext", "-f", "1", "-l", "1", "-bbox", pdf, "-"});
    const std::string box =
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        words, m, std::regex(box + "09:45</word>\\s*<word[^>]*>-</word>\\s*" + box + "09:49<")));
    constexpr int kDpi = 600;
    const auto px = [&m](int i) { return static_cast<int>(std::stod(m[i]) * kDpi / 72); };
    const QRect first(QPoint(px(1), px(2)), QPoint(px(3), px(4)));
    const QRect second(QPoint(px(5), px(6)), QPoint(px(7), px(8)));
    const QRect both = first.united(second);
    const std::string png = dir.File("range");
    std::vector<std::string> argv{"pdftoppm", "-f", "1", "-l", "1", "-gray", "-png", "-singlefile"};
    for (const auto& [flag, value] :
         {std::pair{"-r", kDpi}, std::pair{"-x", both.left()}, std::pair{"-y", both.top()},
          std::pair{"-W", both.width()}, std::pair{"-H", both.height()}}) {
        argv.push_back(flag);
        argv.push_back(std::to_string(value));
    }
    argv.insert(argv.end(), {pdf, png});
    RunPdfTool(argv);
    const QImage image(QString::fromStdString(png + ".png"));
    ASSERT_EQ(image.size(), both.size());
    const WordStart from = StartOf(image, first.translated(-both.topLeft()));
    const WordStart to = StartOf(image, second.translated(-both.topLeft()));
    EXPECT_LE(std::abs(from.inkOffset - to.inkOffset), 2)
        << "ink starts " << from.inkOffset << " and " << to.inkOffset << " pixels in";
    EXPECT_GE(from.firstFifthInk, to.firstFifthInk * 95 / 100);
}

TEST(PrintPdf, AFileThatDoesNotLoadWritesNoPdf) {
    TempDir dir("vora-print-pdf");
    const std::string pdf = dir.File("none.pdf");
    const ChildResult run =
        RunChild({VORA_DUMP_PROGRAM, "--print-pdf", pdf, dir.File("missing.vor")},
                 {"VORA_REGISTRY_DIR", "QT_QPA_PLATFORM=offscreen"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_NE(RunChild({VORA_DUMP_PROGRAM, "--print-pdf", pdf, "--scale", "x", kDemo},
                       {"VORA_REGISTRY_DIR"})
                  .exitCode,
              0);
}

}  // namespace
}  // namespace vora::testing
