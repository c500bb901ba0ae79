#pragma once
// File names on this system are bytes; Qt holds text. A name crosses between the two only
// through the file-system encoding, in both directions. A name with bytes that encoding
// cannot decode (a lone 0xE9, a cut multi-byte sequence) comes back from Qt's text as
// another name: it may be shown that way, but a Qt call that opens or creates a file must
// not be given it.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

namespace vora::gdi {

// The name as text to show.
inline QString FileNameText(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

// The file name that a text from Qt (a file chooser, a dropped URL) stands for.
inline std::string NativeFileName(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

// True when Qt's text of the name leads back to the same bytes.
inline bool QtKeepsFileName(const std::string& name) {
    return NativeFileName(FileNameText(name)) == name;
}

}  // namespace vora::gdi
