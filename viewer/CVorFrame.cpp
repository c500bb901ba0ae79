/*
 * Builds a recording window whose stacked layout holds only the view, so the view fills the
 * window, takes its focus and handles its loads and commands.
 */
#include "viewer/CVorFrame.h"

#include <QStackedLayout>

std::unique_ptr<CVorFrame> CVorFrame::Create(const CVorView::Context& context) {
    std::unique_ptr<CVorFrame> frame(new CVorFrame(context));
    // The frame is destroyed here when the view's control cannot be made, so a caller never holds
    // a window without one.
    if (!frame->view_->CreateControl()) {
        return nullptr;
    }
    return frame;
}

CVorFrame::CVorFrame(const CVorView::Context& context)
    : client_(new QStackedLayout(this)), view_(new CVorView(context, this)) {
    client_->setContentsMargins(0, 0, 0, 0);
    client_->addWidget(view_);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setFocusProxy(view_);
}

void CVorFrame::UpdateCommands(const FrameActions& /*actions*/) {
    view_->OnFocus();
}

std::unique_ptr<RecordingWindow> CVorFrameFactory::Create(const FrameActions& actions,
                                                          SharedPrinter& printer) {
    return CVorFrame::Create({prompt_, actions, printer, factories_});
}
