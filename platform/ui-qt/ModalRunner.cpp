/*
 * Counts the live ModalScope objects in a file-wide counter; ExecModalRunner holds one around
 * dialog.exec(), and ModalDialogOpen reads that count together with Qt's active modal widget.
 */
#include "platform/ui-qt/ModalRunner.h"

#include <QApplication>

namespace {
int openScopes = 0;
}  // namespace

int ExecModalRunner::Run(QDialog& dialog) {
    const ModalScope modal;
    return dialog.exec();
}

ModalRunner& DefaultModalRunner() {
    static ExecModalRunner runner;
    return runner;
}

ModalScope::ModalScope() {
    ++openScopes;
}

ModalScope::~ModalScope() {
    --openScopes;
}

bool ModalDialogOpen() {
    return openScopes > 0 || QApplication::activeModalWidget() != nullptr;
}
