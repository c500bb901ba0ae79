/*
 * Shows prompt messages and folder choices with Qt's standard dialogs, parented to the owner
 * widget while it still exists. A Yes/No message gets those two buttons and reports kYes only when
 * Yes was pressed; any other button set is shown with OK alone and reports kOk. The text is shown
 * plain, and an empty folder result counts as a cancelled choice.
 */
#include "anonymizer/ui/QtPrompt.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

// kNone, and any value not listed, shows no icon; kExclamation uses Qt's warning icon.
QMessageBox::Icon IconOf(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::kInformation:
            return QMessageBox::Information;
        case PromptIcon::kExclamation:
            return QMessageBox::Warning;
        case PromptIcon::kQuestion:
            return QMessageBox::Question;
        case PromptIcon::kNone:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

PromptAnswer QtPrompt::ShowMessage(const PromptMessage& message) {
    const bool question = message.buttons == PromptButtons::kYesNo;
    QMessageBox box(IconOf(message.icon), QString::fromStdString(message.caption),
                    QString::fromStdString(message.text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText);  // file names are never markup
    const int result = box.exec();
    if (!question) {
        return PromptAnswer::kOk;
    }
    // Escape or the close box gives a result other than Yes, so those count as No.
    return result == QMessageBox::Yes ? PromptAnswer::kYes : PromptAnswer::kNo;
}

std::optional<std::string> QtPrompt::ChooseDirectory(const std::string& title) {
    const QString dir = QFileDialog::getExistingDirectory(owner_, QString::fromStdString(title));
    if (dir.isEmpty()) {
        return std::nullopt;
    }
    return dir.toStdString();
}
