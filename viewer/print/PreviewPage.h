#pragma once
// One page of the print preview: drawn once on a page of the printer's paper, resolution
// and orientation for that page, then shown as often as the preview repaints. The sheet is
// the whole paper; the printer draws only in its printable area.
#include <QPageLayout>
#include <QRect>
#include <optional>

#include "platform/gdi-qt/RecordedPage.h"
#include "viewer/print/PrintoutPages.h"

class QPrinter;

struct PreviewPage {
    vora::gdi::RecordedPage picture;
    QPageLayout::Orientation orientation;
    QRect paper;      // the sheet in the printer's dots
    QRect printable;  // where the printer draws, within the sheet
};

// The page, or nothing with the failure in `hr` (the page may have been drawn in part).
std::optional<PreviewPage> RecordPreviewPage(PrintoutPages& pages, const QPrinter& printer,
                                             LONG page, HRESULT* hr);
