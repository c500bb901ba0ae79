#include "platform/ui-qt/QtPrompt.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <algorithm>
#include <limits>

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

// A box's frame, title, buttons and margins take no more than this of the screen's height.
constexpr int kBoxOutsideText = 200;
// The first line of a text too long for the screen says what it is about; it is kept up to
// this many characters.
constexpr qsizetype kFirstLineCharacters = 300;

// How tall the box's text may be: measured narrower than a box lays it out (beside its icon,
// at least half the screen's width up to 500 pixels), whether its long words wrap or break.
int TextHeight(const QFontMetrics& metrics, const QRect& screen, const QString& text) {
    const int width = std::max(100, std::min(screen.width() / 2, 500) - 150);
    const QRect area(0, 0, width, std::numeric_limits<int>::max() / 4);
    return std::max(metrics.boundingRect(area, Qt::TextWordWrap, text).height(),
                    metrics.boundingRect(area, Qt::TextWrapAnywhere, text).height());
}

// The text as much of it fits on `screen` with the box around it: whole, or its first line
// and the last lines that fit (the end of a program's error output says what ended it).
QString FittingText(const QString& text, const QFont& font, const QRect& screen) {
    const QFontMetrics metrics(font);
    const int limit = std::max(metrics.height(), screen.height() - kBoxOutsideText);
    if (TextHeight(metrics, screen, text) <= limit) {
        return text;
    }
    const qsizetype firstEnd = text.indexOf('\n');
    QString first = firstEnd < 0 ? QString() : text.left(firstEnd);
    if (first.size() > kFirstLineCharacters) {
        first = first.left(kFirstLineCharacters) + u'\u2026';
    }
    const QString rest = firstEnd < 0 ? text : text.mid(firstEnd + 1);
    const QString head = first.isEmpty() ? QString("\u2026\n") : first + "\n\u2026\n";
    qsizetype fits = 0;
    for (qsizetype low = 1, high = rest.size(); low <= high;) {
        const qsizetype middle = low + (high - low) / 2;
        if (TextHeight(metrics, screen, head + rest.right(middle)) <= limit) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    QString tail = rest.right(fits);
    // Whole lines where one fits at all.
    if (const qsizetype lineStart = tail.indexOf('\n'); lineStart >= 0 && fits < rest.size()) {
        tail = tail.mid(lineStart + 1);
    }
    return head + tail;
}

// A box wraps its text at spaces and widens for a longer word, up to past the edge of a
// small screen: a long word (a path, a program's output) gets invisible places to wrap.
QString WithWrapPlaces(const QString& text) {
    constexpr qsizetype kLongestWord = 40;
    QString wrappable;
    wrappable.reserve(text.size() + text.size() / kLongestWord);
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWord) {
            wrappable += u'\u200B';
            run = 1;
        }
        wrappable += c;
    }
    return wrappable;
}

QRect ScreenOf(const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

}  // namespace

PromptAnswer QtPrompt::ShowMessage(const PromptMessage& message) {
    const bool question = message.buttons == PromptButtons::kYesNo;
    QMessageBox box(IconOf(message.icon),
                    QString::fromStdString(vora::text::PrintableMessage(message.caption)), {},
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText);  // file names are never markup
    box.setText(WithWrapPlaces(
        FittingText(QString::fromStdString(vora::text::PrintableMessage(message.text)), box.font(),
                    ScreenOf(owner_))));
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
    // The range fields start on the whole printout: the printer's own range is 0 to 0, which
    // the dialog would show as pages 1 to 1.
    const int lastPage = std::max(1, request.lastPage);
    dialog.setMinMax(1, lastPage);
    dialog.setFromTo(1, lastPage);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (modal_.Run(dialog) != QDialog::Accepted) {
        return std::nullopt;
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
