/*
 * Links Qt writers to AtomicOutputFile: OutputFileDevice passes each write to the file, and
 * WriteOutputFile creates the file, lets the caller fill a device over it, and commits only when
 * that succeeds. Error text shows the path through PrintableText along with the system reason.
 */
#include "platform/gdi-qt/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/text/PrintableText.h"

namespace vora::gdi {

OutputFileDevice::OutputFileDevice(AtomicOutputFile& file) : file_(file) {
    // Unbuffered, so each write reaches the file at once and a failure shows on that very call.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 OutputFileDevice::readData(char*, qint64) {
    return -1;
}

// Returning -1 tells Qt the write failed; the error string is the text of the file's errno.
qint64 OutputFileDevice::writeData(const char* data, qint64 size) {
    if (size < 0 || !file_.Write(data, static_cast<size_t>(size))) {
        setErrorString(QString::fromLocal8Bit(std::strerror(file_.Error())));
        return -1;
    }
    return size;
}

bool WriteOutputFile(const std::string& path, const std::function<bool(QIODevice&)>& write,
                     std::string* error) {
    const std::string shown = text::PrintableText(path);
    const auto reason = [&](int systemError) {
        return "cannot write " + shown + " (" + std::strerror(systemError) + ")";
    };
    AtomicOutputFile::CreateError created;
    const std::unique_ptr<AtomicOutputFile> file = AtomicOutputFile::Create(path, {}, created);
    // A target that is not a regular file gets its own reason; other failures take errno.
    if (!file) {
        *error = created == AtomicOutputFile::CreateError::kNotAFile
                     ? "cannot write " + shown + " (not a regular file)"
                     : reason(errno);
        return false;
    }
    OutputFileDevice device(*file);
    // Cleared so that write may set its own reason, which then takes precedence; otherwise the
    // file's error, or EIO when it has none, is used.
    error->clear();
    if (!write(device)) {
        if (error->empty())
            *error = reason(file->Error() ? file->Error() : EIO);
        return false;
    }
    device.close();
    if (!file->Commit()) {
        *error = reason(file->Error());
        return false;
    }
    return true;
}

}  // namespace vora::gdi
