#pragma once
// The viewer's about box: the banner with the product's name and release, the program's
// icon and a link to the installed README (the maker's product page has no address here),
// opened by the desktop's URL handler (the box stays open). OK, Cancel and Escape close it.
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <optional>

class CAboutDlg : public QDialog {
  public:
    static constexpr int kLink = 1006;
    // The text the link shows.
    static constexpr const char* kReadmeText = "README";

    explicit CAboutDlg(QWidget* parent = nullptr);
};

// The README installed beside the program (share/doc/vora/ beside its bin/, in the build
// tree as in an install prefix), when it is there.
std::optional<QUrl> InstalledReadme();

// The banner picture with `release` written under the product's name, filling `size`
// without being stretched.
QPixmap AboutBanner(const QString& release, QSize size);
