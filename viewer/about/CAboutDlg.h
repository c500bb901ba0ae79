#pragma once
// The viewer's about box: the banner with the product's name and release, the program's
// icon and a link to the installed README (the maker's product page has no address here),
// opened in the desktop's viewer for it through xdg-open (the box stays open; where the
// desktop cannot open it, a box says so with the README's path and why). OK, Cancel and
// Escape close it.
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/ui/Prompt.h"

class CAboutDlg : public QDialog {
  public:
    static constexpr int kLink = 1006;
    // The text the link shows.
    static constexpr const char* kReadmeText = "README";

    // Before the README's path, where the desktop cannot open it.
    static constexpr const char* kCannotOpenText = "The desktop cannot open the README";

    // `prompt` shows the box of a link that could not be opened, while the about box is open.
    explicit CAboutDlg(Prompt& prompt, QWidget* parent = nullptr);

  private:
    void OpenReadme(const QUrl& readme);

    Prompt& prompt_;
};

// The README installed beside the program (share/doc/vora/ beside its bin/, in the build
// tree as in an install prefix), when it is there.
std::optional<QUrl> InstalledReadme();

// The banner picture with `release` written under the product's name, filling `size`
// without being stretched.
QPixmap AboutBanner(const QString& release, QSize size);
