#pragma once
// One print job on a printer or a PDF writer, page by page, each page in its own
// orientation, so a job can mix portrait and landscape pages. Each page's DC takes its size
// and resolution from the device's page layout at that page: the painter keeps the
// viewport of the page it began on.
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>
#include <optional>

#include "platform/base/Export.h"
#include "platform/gdi-qt/QPainterDc.h"

namespace vora::gdi {

class VORA_EXPORT PrintJob {
  public:
    // The device must outlive the job; nothing starts before the first page.
    explicit PrintJob(QPagedPaintDevice& device);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Ends the page being drawn, sets the orientation and starts the next page (the first
    // starts the job). The DC is valid until the next call or Finish. Null when the device
    // cannot start the job or the page, for example an output file that cannot be written;
    // after that the job takes no further pages.
    DeviceContext* NewPage(QPageLayout::Orientation orientation);

    // Ends the job; false when no page was started or the device failed.
    bool Finish();

  private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    // One set for all pages: each pattern is one image in the file.
    std::shared_ptr<PatternInks> inks_ = std::make_shared<PatternInks>();
    std::optional<QPainterDc> dc_;
    bool failed_ = false;
};

}  // namespace vora::gdi
