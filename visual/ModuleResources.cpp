/*
 * Serves the resources compiled into the module: stylesheets by number and page images by URL,
 * each limited to a fixed list.
 */
#include "visual/ModuleResources.h"

#include <QFile>
#include <QImage>
#include <QUrl>

namespace vora::visual {
namespace {

// The resources are compiled in under this prefix (see CMakeLists.txt).
constexpr char kPrefix[] = ":/vora/visual/";

bool KnownImage(const QString& path) {
    static const QString known[] = {"GIF/215", "GIF/223", "GIF/224", "2/229", "2/232",
                                    "2/233",   "2/234",   "2/235",   "2/242"};
    for (const QString& k : known) {
        if (path == k)
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> StylesheetText(LONG id) {
    // Numbers not listed return nothing without opening any file.
    if (id != 214 && id != 225 && id != 238)
        return std::nullopt;
    QFile file(QString(kPrefix) + "XSLT/" + QString::number(id));
    // A listed stylesheet that cannot be opened also returns nothing.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

QImage PageImage(const QUrl& url) {
    const QString base = QString::fromLatin1(kPageResourceBase);
    const QString address = url.toString();
    // The address must begin with the base and a slash; the rest is the resource path, so base +
    // "/GIF/215" loads ":/vora/visual/GIF/215.png".
    if (!address.startsWith(base + "/"))
        return QImage();
    const QString path = address.mid(base.size() + 1);
    if (!KnownImage(path))
        return QImage();
    // A listed path whose PNG is absent gives a null image.
    return QImage(QString(kPrefix) + path + ".png");
}

}  // namespace vora::visual
