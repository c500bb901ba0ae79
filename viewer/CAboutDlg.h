#pragma once
// The viewer's about box: the banner with the product's name and release, the program's
// icon and a link to the maker's product page, opened by the desktop's URL handler (the
// box stays open). OK, Cancel and Escape close it.
#include <QDialog>
#include <QPixmap>
#include <QString>

class CAboutDlg : public QDialog {
  public:
    static constexpr int kLink = 1006;
    // The maker's product page, and the shorter text the link shows for it.
    static constexpr const char* kProductPage = "https://vora.tavrolin-vidavov.example/";
    static constexpr const char* kProductPageText = "vora.tavrolin-vidavov.example";

    explicit CAboutDlg(QWidget* parent = nullptr);
};

// The banner picture with `release` written under the product's name, filling `size`
// without being stretched.
QPixmap AboutBanner(const QString& release, QSize size);
