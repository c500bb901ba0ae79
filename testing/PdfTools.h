#pragma once
// The PDF tools (poppler-utils, installed by tools/install-deps.sh) for tests that read
// printed pages back: run one and take its output, the page count, a page's size.
#include <gtest/gtest.h>

#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <regex>
#include <string>
#include <vector>

#include "testing/ChildProcess.h"

namespace vora::testing {

// Runs the tool named by argv[0] from the PATH; a missing tool or a failed run fails the test.
inline std::string RunPdfTool(std::vector<std::string> argv) {
    const QString path = QStandardPaths::findExecutable(QString::fromStdString(argv[0]));
    EXPECT_FALSE(path.isEmpty()) << argv[0] << " is not installed (tools/install-deps.sh)";
    argv[0] = path.toStdString();
    const ChildResult r = RunChild(argv, {});
    EXPECT_EQ(r.exitCode, 0) << argv[0];
    return r.output;
}

// The number of pages; 0 when pdfinfo cannot tell.
inline int PdfPageCount(const std::string& pdf) {
    std::smatch m;
    const std::string info = RunPdfTool({"pdfinfo", pdf});
    return std::regex_search(info, m, std::regex("\nPages: +([0-9]+)\n")) ? std::stoi(m[1]) : 0;
}

// Page n's size in points as pdfinfo reports it, turned by the page's rotation; empty when
// pdfinfo does not report it.
inline QSizeF PdfPageSize(const std::string& pdf, int n) {
    const std::string info =
        RunPdfTool({"pdfinfo", "-f", std::to_string(n), "-l", std::to_string(n), pdf});
    std::smatch m;
    const std::regex size("Page +" + std::to_string(n) + " size: +([0-9.]+) x ([0-9.]+) pts");
    const std::regex rot("Page +" + std::to_string(n) + " rot: +([0-9]+)");
    if (!std::regex_search(info, m, size))
        return {};
    QSizeF s(std::stod(m[1]), std::stod(m[2]));
    if (std::regex_search(info, m, rot) && std::stoi(m[1]) % 180 == 90)
        s.transpose();
    return s;
}

}  // namespace vora::testing
