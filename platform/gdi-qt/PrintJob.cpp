/*
 * Drives a paged device one page at a time: NewPage ends the last page's DC, begins the painter or
 * asks for a new page, and returns a DC sized to that page's layout.
 */
#include "platform/gdi-qt/PrintJob.h"

#include "platform/gdi-qt/PrintablePage.h"

namespace vora::gdi {

PrintJob::PrintJob(QPagedPaintDevice& device) : device_(device) {}

PrintJob::~PrintJob() {
    Finish();
}

DeviceContext* PrintJob::NewPage(QPageLayout::Orientation orientation) {
    // The old DC flushes and restores the painter before the page changes.
    dc_.reset();
    if (failed_)
        return nullptr;
    // The orientation must be in place before the page starts: a page keeps the layout it
    // began with.
    bool started = device_.setPageOrientation(orientation);
    if (started)
        started = painter_.isActive() ? device_.newPage() : painter_.begin(&device_);
    if (!started) {
        failed_ = true;
        return nullptr;
    }
    const int dpiX = device_.logicalDpiX(), dpiY = device_.logicalDpiY();
    const SIZE size = PrintableSize(device_.pageLayout(), dpiX);
    const QRect page(0, 0, size.cx, size.cy);
    // Viewport and window match, so one unit is one device dot.
    painter_.setViewport(page);
    painter_.setWindow(page);
    return &dc_.emplace(painter_, size, dpiX, dpiY, true, inks_);
}

bool PrintJob::Finish() {
    dc_.reset();
    if (!painter_.isActive())
        return false;
    return painter_.end() && !failed_;
}

}  // namespace vora::gdi
