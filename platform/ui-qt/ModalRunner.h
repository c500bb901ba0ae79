#pragma once
// Modal dialogs that are not prompts (preferences, about boxes) run through a ModalRunner,
// so tests look at the dialog and answer it without a nested event loop.
#include <QDialog>

class ModalRunner {
  public:
    virtual ~ModalRunner() = default;
    // The dialog's result (QDialog::Accepted or Rejected).
    virtual int Run(QDialog& dialog) = 0;
};

// Runs the dialog's own event loop.
class ExecModalRunner final : public ModalRunner {
  public:
    int Run(QDialog& dialog) override;
};

ModalRunner& DefaultModalRunner();

// Marks a box or dialog as open for its lifetime. Work that must not start under a modal
// dialog (a second start's files) waits while ModalDialogOpen() is true.
class ModalScope {
  public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// True while a ModalScope lives or Qt shows a modal widget. User-interface thread only.
bool ModalDialogOpen();
