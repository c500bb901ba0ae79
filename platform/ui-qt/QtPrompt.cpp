#include "platform/ui-qt/QtPrompt.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

#include "platform/gdi-qt/FileNameText.h"
#include "platform/text/PrintableText.h"
#include "platform/ui-qt/ModalRunner.h"
#include "platform/ui-qt/PrintSystem.h"
#include "platform/ui-qt/QtPrintSettings.h"

namespace {

QMessageBox::Icon IconOf(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::kInformation:
            return QMessageBox::Information;
        case PromptIcon::kExclamation:
            return QMessageBox::Warning;
        case PromptIcon::kQuestion:
            return QMessageBox::Question;
        case PromptIcon::kError:
            return QMessageBox::Critical;
        case PromptIcon::kNone:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

PromptAnswer QtPrompt::ShowMessage(const PromptMessage& message) {
    const bool question = message.buttons == PromptButtons::kYesNo;
    QMessageBox box(IconOf(message.icon),
                    QString::fromStdString(vora::text::PrintableMessage(message.caption)),
                    QString::fromStdString(vora::text::PrintableMessage(message.text)),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText);  // file names are never markup
    const ModalScope modal;
    const int result = box.exec();
    if (!question) {
        return PromptAnswer::kOk;
    }
    return result == QMessageBox::Yes ? PromptAnswer::kYes : PromptAnswer::kNo;
}

std::optional<std::string> QtPrompt::ChooseDirectory(const std::string& title) {
    const ModalScope modal;
    const QString dir = QFileDialog::getExistingDirectory(owner_, QString::fromStdString(title));
    if (dir.isEmpty()) {
        return std::nullopt;
    }
    return vora::gdi::NativeFileName(dir);
}

std::optional<std::string> QtPrompt::ChooseOpenFile(const std::string& title,
                                                    const std::vector<FileFilter>& filters) {
    const ModalScope modal;
    // The chooser's own filter ignores letter case, as the patterns ask.
    const QString file = QFileDialog::getOpenFileName(owner_, QString::fromStdString(title), {},
                                                      QtFileFilterText(filters));
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return vora::gdi::NativeFileName(file);
}

std::optional<PrintChoice> QtPrompt::ChoosePrint(const PrintRequest& request) {
    // The dialog's printer is made where the scheduler is asked; the dialog itself asks it for
    // the queue it shows, which the caller has just found answering.
    const std::unique_ptr<QPrinter> printer = print_system::MakePrinter(request.settings);
    if (!printer) {
        ShowMessage({print_system::kNoAnswer, "Error", PromptButtons::kOk, PromptIcon::kError});
        return std::nullopt;
    }
    QPrintDialog dialog(printer.get(), owner_);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, std::max(1, request.lastPage));
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    {
        const ModalScope modal;
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
    }
    PrintChoice choice{ReadPrintSettings(*printer), 0, 0};
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        choice.fromPage = dialog.fromPage();
        choice.toPage = dialog.toPage();
    }
    if (choice.settings.printer.empty() && choice.settings.outputFile.empty()) {
        const ModalScope modal;
        const QString file =
            QFileDialog::getSaveFileName(owner_, "Print to File", {}, "PDF files (*.pdf)");
        if (file.isEmpty()) {
            return std::nullopt;
        }
        choice.settings.outputFile = vora::gdi::NativeFileName(file);
    }
    return choice;
}

QString QtFileFilterText(const std::vector<FileFilter>& filters) {
    QStringList lines;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        for (const std::string& pattern : filter.patterns) {
            patterns << QString::fromStdString(pattern);
        }
        lines << QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
    }
    return lines.join(";;");
}
