/*
 * Shows the printout one page at a time. Start lays the printout out on the printer and counts it,
 * and ShowPage records one page into page_ through RecordPreviewPage. The sheet view repaints from
 * page_ through a reference. Previous and Next move within the count and are enabled from current_
 * and total_; Print and Close go to the command callback by id.
 */
#include "viewer/print/PrintPreview.h"

#include <QAction>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/gdi-qt/PrinterMetricsDc.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/failures/FailureText.h"
#include "viewer/print/PrintCommand.h"
#include "viewer/resources/ViewerResources.h"

namespace {

constexpr int kSheetMargin = 8;
constexpr int kShadow = 3;

// The sheet of paper at its own proportions, as large as fits, centred.
QRect FitSheet(const QRect& area, const QRect& paper) {
    // Leaves a margin on every side plus room for the shadow on the right and bottom. Example: a
    // 400 by 300 area gives a 381 by 281 room at (8, 8). A 1000 by 1400 paper then scales to about
    // 200 by 281, centred at about x 98.
    const QRect room =
        area.adjusted(kSheetMargin, kSheetMargin, -kSheetMargin - kShadow, -kSheetMargin - kShadow);
    // An empty rectangle tells the painter to draw no sheet.
    if (room.width() <= 0 || room.height() <= 0 || paper.isEmpty()) {
        return {};
    }
    QSize size = paper.size();
    size.scale(room.size(), Qt::KeepAspectRatio);
    return QRect(room.x() + (room.width() - size.width()) / 2,
                 room.y() + (room.height() - size.height()) / 2, size.width(), size.height());
}

}  // namespace

class PrintPreview::SheetView : public QWidget {
  public:
    explicit SheetView(const std::optional<PreviewPage>& page, QWidget* parent)
        : QWidget(parent), page_(page) {
        setObjectName("previewPage");
        setAutoFillBackground(false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QRect Sheet() const { return page_ ? FitSheet(rect(), page_->paper) : QRect(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const QRect sheet = Sheet();
        if (sheet.isEmpty()) {
            return;
        }
        // The shadow is the sheet moved kShadow pixels down and right, drawn first so the white
        // sheet covers all but its edge.
        painter.fillRect(sheet.translated(kShadow, kShadow), palette().color(QPalette::Shadow));
        painter.fillRect(sheet, Qt::white);
        const QRect& paper = page_->paper;
        const double sx = double(sheet.width()) / paper.width();
        const double sy = double(sheet.height()) / paper.height();
        const QRect& printable = page_->printable;
        // Maps the printable area from printer dots to the widget. Example: a 1000-dot paper shown
        // 200 pixels wide gives sx 0.2, so a printable edge 50 dots in lands 10 pixels into the
        // sheet.
        const QRectF target(sheet.x() + (printable.x() - paper.x()) * sx,
                            sheet.y() + (printable.y() - paper.y()) * sy, printable.width() * sx,
                            printable.height() * sy);
        painter.setClipRect(sheet);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        page_->picture.Replay(painter, target);
    }

  private:
    // Bound to the preview's page_, so each repaint shows the page last recorded without copying
    // it.
    const std::optional<PreviewPage>& page_;
};

PrintPreview::PrintPreview(PrintoutPages& pages, SharedPrinter& printer, Prompt& prompt,
                           std::function<void(int)> command, QWidget* parent)
    : QWidget(parent),
      pages_(pages),
      printer_(printer),
      prompt_(prompt),
      toolbar_(new QToolBar("Print preview", this)),
      area_(new SheetView(page_, this)) {
    setObjectName("printPreview");
    toolbar_->setObjectName("previewToolbar");
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar_->setMovable(false);
    const struct {
        int id;
        const char* text;
        const char* tip;
    } buttons[] = {{command::kPrint, "Print...", "Print"},
                   {command::kPreviousPage, "Previous page", "Previous page"},
                   {command::kNextPage, "Next page", "Next page"},
                   {command::kClosePreview, "Close", "Close"}};
    for (const auto& button : buttons) {
        QAction* action = toolbar_->addAction(CommandIcon(button.id), button.text);
        action->setToolTip(button.tip);
        action->setData(button.id);
        const int id = button.id;
        // Paging is handled here; Print and Close go to the caller's command with their id.
        connect(action, &QAction::triggered, this, [this, id, command] {
            if (id == command::kPreviousPage) {
                Previous();
            } else if (id == command::kNextPage) {
                Next();
            } else {
                command(id);
            }
        });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(area_, 1);
    UpdateButtons();
}

QAction* PrintPreview::Action(int id) const {
    for (QAction* action : toolbar_->actions()) {
        if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

QWidget* PrintPreview::Area() const {
    return area_;
}

QRect PrintPreview::SheetRect() const {
    return area_->Sheet();
}

QPageLayout::Orientation PrintPreview::Orientation() const {
    return page_ ? page_->orientation : QPageLayout::Portrait;
}

bool PrintPreview::Start() {
    ForgetEarlierFailure();
    if (!printer_.Ready()) {
        ShowPrintError(prompt_, print_system::kNoAnswer);
        return false;
    }
    LONG total = 0;
    HRESULT hr = pages_.Reset();
    if (SUCCEEDED(hr)) {
        vora::gdi::PrinterMetricsDc metrics(printer_.Printer());
        hr = pages_.Count(metrics, &total);
    }
    // A count of zero is refused like a failure, since there would be no page to show.
    if (FAILED(hr) || total <= 0) {
        ShowPrintError(prompt_, "The printout cannot be laid out.\n" + FailureText(hr));
        return false;
    }
    total_ = total;
    ShowPage(0);
    return true;
}

void PrintPreview::ShowPage(LONG page) {
    // Out-of-range pages are ignored, leaving page_ and the buttons as they were.
    if (page < 0 || page >= total_) {
        return;
    }
    current_ = page;
    ForgetEarlierFailure();
    HRESULT hr = S_OK;
    // On failure page_ becomes empty, so the area paints only its background until another page is
    // recorded.
    page_ = RecordPreviewPage(pages_, printer_.Printer(), page, &hr);
    UpdateButtons();
    area_->update();
    if (!page_) {
        ShowPrintError(
            prompt_, "Page " + std::to_string(page + 1) + " cannot be shown.\n" + FailureText(hr));
    }
}

void PrintPreview::Previous() {
    if (current_ > 0) {
        ShowPage(current_ - 1);
    }
}

void PrintPreview::Next() {
    if (current_ + 1 < total_) {
        ShowPage(current_ + 1);
    }
}

void PrintPreview::UpdateButtons() {
    // Both actions were added in the constructor, so Action never returns null here.
    Action(command::kPreviousPage)->setEnabled(current_ > 0);
    Action(command::kNextPage)->setEnabled(current_ + 1 < total_);
}
