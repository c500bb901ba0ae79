/*
 * Picture number N maps to the resource ':/viewer/N.png'; CommandIcon checks that it exists before
 * building an icon.
 */
#include "viewer/resources/ViewerResources.h"

#include <QFile>

namespace {

QString PathOf(int id) {
    return QString(":/viewer/%1.png").arg(id);
}

}  // namespace

QPixmap ViewerPixmap(int id) {
    return QPixmap(PathOf(id));
}

QIcon CommandIcon(int id) {
    const QString path = PathOf(id);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}
