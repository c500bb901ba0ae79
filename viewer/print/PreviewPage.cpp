/*
 * Records one page of the printout at the printer's resolution, turned to that page's own
 * orientation. It returns the recording with the sheet and printable rectangles in printer dots.
 */
#include "viewer/print/PreviewPage.h"

#include <QPrinter>

#include "platform/gdi-qt/PrintablePage.h"

std::optional<PreviewPage> RecordPreviewPage(PrintoutPages& pages, const QPrinter& printer,
                                             LONG page, HRESULT* hr) {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    *hr = PageOrientation(pages, page, &orientation);
    if (FAILED(*hr)) {
        return std::nullopt;
    }
    // The printer's layout turned for this page; the shared printer itself stays as it is.
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(orientation);
    const int dpi = printer.resolution();
    // The recording surface gets the printable size for this orientation and resolution.
    const SIZE size = vora::gdi::PrintableSize(layout, dpi);
    vora::gdi::RecordedPage picture = vora::gdi::RecordedPage::Record(
        size, dpi, dpi, [&](vora::gdi::DeviceContext& dc) { *hr = pages.Print(dc, page); });
    // Any result but S_OK, including a success such as S_FALSE, discards the recorded page.
    if (*hr != S_OK) {
        return std::nullopt;
    }
    return PreviewPage{std::move(picture), orientation, layout.fullRectPixels(dpi),
                       layout.paintRectPixels(dpi)};
}
