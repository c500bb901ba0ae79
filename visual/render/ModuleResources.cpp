/*
 * Serves only what is compiled in. Stylesheets are limited to three known resource numbers and
 * read under the fixed prefix. An image address must begin with the base and a slash, and the rest
 * must match a listed folder/number pair before its PNG is loaded.
 */
#include "visual/render/ModuleResources.h"

#include <QFile>
#include <QImage>
#include <QUrl>

#include "visual/render/resources/ResourceIds.h"

namespace vora::visual {
namespace {

// The resources are compiled in under this prefix (see CMakeLists.txt).
constexpr char kPrefix[] = ":/vora/visual/";

bool KnownImage(const QString& path) {
    for (const resource::PageImageAddress& image : resource::kPageImages) {
        // A path matches only as folder, slash, number: for example GIF/215 for folder GIF and
        // number 215.
        if (path == QString::fromLatin1(image.folder) + "/" + QString::number(image.number))
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> StylesheetText(LONG id) {
    if (id != resource::kEventLogSheet && id != resource::kRecordingInfoSheet &&
        id != resource::kEventTextsSheet)
        return std::nullopt;
    QFile file(QString(kPrefix) + "XSLT/" + QString::number(id));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

QImage PageImage(const QUrl& url) {
    const QString base = QString::fromLatin1(kPageResourceBase);
    const QString address = url.toString();
    if (!address.startsWith(base + "/"))
        return QImage();
    // Strips the base and its slash, so vora-res:/2/229 leaves 2/229.
    const QString path = address.mid(base.size() + 1);
    if (!KnownImage(path))
        return QImage();
    return QImage(QString(kPrefix) + path + ".png");
}

}  // namespace vora::visual
