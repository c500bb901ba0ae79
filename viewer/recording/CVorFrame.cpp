#include "viewer/recording/CVorFrame.h"

#include <QStackedLayout>

#include "viewer/commands/CommandTable.h"
#include "viewer/commands/FrameActions.h"
#include "viewer/print/PrintPreview.h"

std::unique_ptr<CVorFrame> CVorFrame::Create(const CVorView::Context& context) {
    std::unique_ptr<CVorFrame> frame(new CVorFrame(context));
    if (!frame->view_->CreateControl()) {
        return nullptr;
    }
    return frame;
}

CVorFrame::CVorFrame(const CVorView::Context& context)
    : actions_(context.actions),
      client_(new QStackedLayout(this)),
      view_(new CVorView(context, this)) {
    client_->setContentsMargins(0, 0, 0, 0);
    client_->addWidget(view_);
    // What the view or the preview leaves unpainted shows the window's background, never
    // what the other one drew there.
    setAutoFillBackground(true);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setFocusProxy(view_);
}

void CVorFrame::OnCommand(int id) {
    switch (id) {
        case command::kPrintPreview:
            if (Previewing()) {
                LeavePreview();
            } else {
                EnterPreview();
            }
            return;
        case command::kClosePreview:
            LeavePreview();
            return;
        case command::kPreviousPage:
        case command::kNextPage:
            if (Previewing()) {
                id == command::kNextPage ? preview_->Next() : preview_->Previous();
            }
            return;
        case command::kPrint:
        case command::kSettingsChanged:
            LeavePreview();
            break;
        default:
            // The view's commands are disabled while the preview shows; a key must not
            // change the view behind it either.
            if (Previewing() && command::Has(id, command::kView)) {
                return;
            }
            break;
    }
    view_->OnCommand(id);
}

void CVorFrame::UpdateCommands(const FrameActions& /*actions*/) {
    view_->OnFocus();
    UpdatePreviewCommands();
}

void CVorFrame::EnterPreview() {
    if (Previewing() || !view_->Loaded() || !view_->Pages()) {
        return;
    }
    auto* preview = new PrintPreview(
        *view_->Pages(), view_->Printer(), view_->Prompter(), [this](int id) { OnCommand(id); },
        this);
    if (!preview->Start()) {
        delete preview;
        return;
    }
    preview_ = preview;
    client_->addWidget(preview_);
    client_->setCurrentWidget(preview_);
    setFocusProxy(preview_);
    UpdatePreviewCommands();
}

void CVorFrame::LeavePreview() {
    if (!Previewing()) {
        return;
    }
    client_->setCurrentWidget(view_);
    client_->removeWidget(preview_);
    preview_->hide();
    // The preview may be in the middle of its own button's signal.
    preview_->deleteLater();
    preview_ = nullptr;
    setFocusProxy(view_);
    view_->OnFocus();
    UpdatePreviewCommands();
}

void CVorFrame::UpdatePreviewCommands() {
    // Preview needs a loaded recording and its printout; a machine without printers still
    // previews on the PDF file's paper.
    actions_.Enable(command::kPrintPreview, view_->Loaded() && view_->Pages());
    actions_.Check(command::kPrintPreview, Previewing());
    if (Previewing()) {
        command::EachWith(command::kView | command::kNeedsRecording, 0,
                          [this](int id) { actions_.Enable(id, false); });
    }
}

std::unique_ptr<RecordingWindow> CVorFrameFactory::Create(const FrameActions& actions,
                                                          SharedPrinter& printer) {
    return CVorFrame::Create({prompt_, actions, printer, spoolFolder_, factories_});
}
