#include "platform/ui-qt/ShownName.h"

#include "platform/text/PrintableText.h"

namespace {

QString Printable(std::string_view name) {
    return QString::fromStdString(vora::text::PrintableText(name));
}

}  // namespace

QString WindowTitleName(std::string_view name) {
    // Qt takes a run of "[*]" marks two by two, each pair standing for one mark.
    return Printable(name).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

QString MenuEntryName(std::string_view name) {
    return Printable(name).replace(QChar('&'), QStringLiteral("&&"));
}
