#pragma once
// A printed page as the PDF tools rasterise it, and a comparison of two pictures of one page
// that forgives what anti-aliasing and rounding move: each picture is reduced to blocks of
// grey, and the blocks must agree.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "testing/PdfTools.h"

// Page n of the PDF at exactly `size` pixels, in grey.
inline QImage RasterisePdfPage(const std::string& pdf, int n, QSize size,
                               const std::filesystem::path& dir) {
    const std::string stem = (dir / ("raster" + std::to_string(n))).string();
    vora::testing::RunPdfTool({"pdftoppm", "-gray", "-singlefile", "-f", std::to_string(n), "-l",
                               std::to_string(n), "-scale-to-x", std::to_string(size.width()),
                               "-scale-to-y", std::to_string(size.height()), pdf, stem});
    return QImage(QString::fromStdString(stem + ".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// The mean grey of each block of block x block pixels.
inline std::vector<int> GreyBlocks(const QImage& image, int block) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<int> blocks;
    for (int by = 0; by + block <= grey.height(); by += block) {
        for (int bx = 0; bx + block <= grey.width(); bx += block) {
            int sum = 0;
            for (int y = by; y < by + block; ++y) {
                const uchar* row = grey.constScanLine(y);
                for (int x = bx; x < bx + block; ++x) {
                    sum += row[x];
                }
            }
            blocks.push_back(sum / (block * block));
        }
    }
    return blocks;
}

// The two pictures agree block by block within a grey tolerance, and both carry ink.
inline void ExpectSameWithinAntiAliasing(const QImage& shown, const QImage& printed) {
    ASSERT_EQ(shown.size(), printed.size());
    constexpr int kBlock = 4;
    constexpr int kTolerance = 48;
    const std::vector<int> a = GreyBlocks(shown, kBlock), b = GreyBlocks(printed, kBlock);
    int differ = 0, inkA = 0, inkB = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differ += std::abs(a[i] - b[i]) > kTolerance;
        inkA += a[i] < 160;
        inkB += b[i] < 160;
    }
    EXPECT_GT(inkA, 0);
    EXPECT_GT(inkB, 0);
    // A line that falls on a block border may darken the neighbour instead.
    EXPECT_LT(differ, static_cast<int>(a.size() / 100) + 2)
        << differ << " of " << a.size() << " blocks differ; ink " << inkA << " shown, " << inkB
        << " printed";
}
