/*
 * Builds the about box. The constructor places the banner, the icon, the README link when
 * InstalledReadme finds one, a line and OK in the dialog's units, applies the layout, and only
 * then fills the pictures, since AboutBanner and the icon's scaling take the sizes the layout
 * gave. A click on the link goes through OpenReadme to xdg-open. Its answer may come after the box
 * has closed, so the box is reached through a guarded pointer, and a failure goes to standard
 * error once the box is gone.
 */
#include "viewer/about/CAboutDlg.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/gdi/FontFaces.h"
#include "platform/mail/DesktopCommand.h"
#include "platform/posix/ProgramModulePath.h"
#include "platform/text/FileFailureText.h"
#include "platform/text/PrintableText.h"
#include "platform/ui-qt/DialogUnits.h"
#include "viewer/resources/ViewerResources.h"

namespace {

// The dialog's font, 8 points at the screen's 96 dots per inch.
constexpr int kFontPixels = 11;

// An empty, centred label with a name to find it by; its picture is set once the layout has sized
// it.
QLabel* Picture(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// The parent of the program's folder holds share/doc/vora: a program in /opt/v/bin gives
// /opt/v/share/doc/vora/README.md. No known folder, a missing path or one that is not a regular
// file gives nothing.
std::optional<QUrl> InstalledReadme() {
    std::string why;
    const std::optional<std::filesystem::path> folder = vora::posix::ProgramFolder(&why);
    if (!folder) {
        return std::nullopt;
    }
    const std::filesystem::path readme =
        (folder->parent_path() / "share" / "doc" / "vora" / "README.md").lexically_normal();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(readme, ec)) {
        return std::nullopt;
    }
    return QUrl::fromLocalFile(QString::fromStdString(readme.string()));
}

QPixmap AboutBanner(const QString& release, QSize size) {
    QPixmap banner = ViewerPixmap(kBannerImage);
    // Without a picture or a size there is nothing to fit: the banner goes back as it is, without
    // the release.
    if (banner.isNull() || size.isEmpty()) {
        return banner;
    }
    {
        QPainter painter(&banner);
        QFont font(QString::fromStdString(vora::gdi::InstalledFace("MS Shell Dlg")));
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(66, 44, 230, 18), Qt::AlignLeft | Qt::AlignVCenter, release);
    }
    // The control's shape follows the font's units: fill it without stretching the picture,
    // cutting what overhangs evenly from both sides.
    const QPixmap scaled =
        banner.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Were the scaled picture 310 by 90 for a size of 300 by 90, 5 pixels would go from each side.
    return scaled.copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2,
                       size.width(), size.height());
}

CAboutDlg::CAboutDlg(Prompt& prompt, QWidget* parent) : QDialog(parent), prompt_(prompt) {
    setWindowTitle("About VORA Viewer");
    setObjectName("aboutDialog");
    QFont font(QString::fromStdString(vora::gdi::InstalledFace("MS Shell Dlg")));
    font.setPixelSize(kFontPixels);
    setFont(font);

    DialogLayout layout(*this, 203, 190);
    auto* banner = Picture(this, "banner");
    layout.Place(banner, 0, 0, 205, 63);
    auto* icon = Picture(this, "icon");
    layout.Place(icon, 7, 71, 20, 20);

    // Without its README the box offers no link rather than one that leads nowhere.
    if (const std::optional<QUrl> readme = InstalledReadme()) {
        // The encoded address is escaped for HTML, so a quote or ampersand in the path cannot end
        // the attribute early.
        auto* link = new QLabel(QString("<a href=\"%1\">%2</a>")
                                    .arg(readme->toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                         QString::fromLatin1(kReadmeText)),
                                this);
        link->setObjectName(QString::number(kLink));
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // Qt opens no link itself: the click reaches linkActivated and OpenReadme, which can
        // report a failure.
        link->setOpenExternalLinks(false);
        connect(link, &QLabel::linkActivated, this,
                [this](const QString& target) { OpenReadme(QUrl(target, QUrl::StrictMode)); });
        layout.Place(link, 37, 97, 128, 8);
    }

    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    layout.Place(line, 0, 168, 205, 1);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout.Place(ok, 150, 172, 50, 14);
    layout.Apply();

    banner->setPixmap(AboutBanner(QString("Release %1").arg(VORA_PROJECT_VERSION), banner->size()));
    icon->setPixmap(ViewerPixmap(kProgramIcon)
                        .scaled(icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CAboutDlg::OpenReadme(const QUrl& readme) {
    vora::desktop::RunDesktopCommand(
        "xdg-open", {readme.toString(QUrl::FullyEncoded).toStdString()},
        [box = QPointer<CAboutDlg>(this), readme](const std::string& failure) {
            // An empty failure means the desktop took the README; nothing is shown.
            if (failure.empty()) {
                return;
            }
            const std::string text = vora::text::FileFailureText(
                kCannotOpenText, readme.toLocalFile().toStdString(), failure);
            // The box belongs to the about box; once that is closed, only standard error is
            // left to say it.
            if (box) {
                box->prompt_.ShowMessage({text, "Error", PromptButtons::kOk, PromptIcon::kError});
            } else {
                std::cerr << vora::text::PrintableMessage(text) << '\n' << std::flush;
            }
        });
}
