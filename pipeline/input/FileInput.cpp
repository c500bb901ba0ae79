#include "pipeline/input/FileInput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "format/RecordingFileSize.h"
#include "pipeline/input/InputStrings.h"
#include "pipeline/input/SupportedFormat.h"
#include "platform/posix/OutsideFile.h"
#include "platform/text/PrintableText.h"

namespace vora::input {

namespace {

// A random (version 4) GUID: the input's Id only has to be unique among the inputs of one
// manager.
GUID NewGuid() {
    std::random_device rd;
    uint32_t w[4];
    for (uint32_t& v : w)
        v = rd();
    GUID g;
    g.Data1 = w[0];
    g.Data2 = static_cast<uint16_t>(w[1]);
    g.Data3 = static_cast<uint16_t>((w[1] >> 16 & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = static_cast<uint8_t>(w[2 + i / 4] >> (8 * (i % 4)));
    g.Data4[0] = static_cast<uint8_t>((g.Data4[0] & 0x3F) | 0x80);
    return g;
}

// The text with its one %s replaced by the path, taken literally and shown as one line.
std::string WithPath(const char* format, const std::string& path) {
    std::string text = format;
    size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, vora::text::PrintableText(path));
    return text;
}

}  // namespace

FileInput::FileInput() : id_(GuidToString(NewGuid())) {}

HRESULT FileInput::get_Path(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = Bstr(path_);
    return S_OK;
}

HRESULT FileInput::put_Path(const Bstr& newVal) {
    path_ = newVal.Str();
    return S_OK;
}

HRESULT FileInput::get_Id(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = Bstr(id_);
    return S_OK;
}

HRESULT FileInput::put_parser(IParser* parser) {
    if (parser_)
        return E_FAIL;
    parser_ = parser;
    return S_OK;
}

HRESULT FileInput::get_parser(IParser** parser) {
    if (!parser)
        return E_POINTER;
    return parser_.CopyTo(parser);
}

HRESULT FileInput::Start() {
    const Bstr id(id_);
    // Anything but a regular file (a folder, a FIFO, a device) is refused without waiting,
    // as access denied.
    const OutsideFile file = OpenOutsideFile(path_, kMaxRecordingFileSize);
    if (!file.IsOpen()) {
        FireEndOfInput(id);
        switch (file.status) {
            case OutsideFile::Status::kTooLarge:
                return ReportFileError(ERROR_FILE_TOO_LARGE, strings::kErrorReading);
            case OutsideFile::Status::kNotAFile:
                return ReportFileError(ERROR_ACCESS_DENIED, strings::kFileNotFound);
            default:
                return ReportFileError(WinErrorFromErrno(file.error), strings::kFileNotFound);
        }
    }
    std::optional<std::string> mimeType = MimeTypeFromFileName(path_);
    if (!mimeType) {
        FireEndOfInput(id);
        return ReportTypeError(strings::kTypeNotRecognized);
    }
    const Bstr type(*mimeType);
    events_.Fire([&](_IInputEvents& sink) { return sink.MimeTypeAvailable(id, type); });
    if (!parser_) {
        FireEndOfInput(id);
        return ReportTypeError(strings::kTypeNotSupported);
    }
    return Read(file.fd.get(), id);
}

HRESULT FileInput::Read(int fd, const Bstr& id) {
    // The parser stays alive for the whole read, whatever its events do.
    ComPtr<IParser> parser = parser_;
    // The file is read many blocks at a time: one system call per block costs as much as
    // parsing it.
    BYTE buffer[kBlockSize * kBlocksPerRead];
    DWORD readError = 0;
    HRESULT parseResult = S_OK;
    while (parseResult == S_OK) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            readError = WinErrorFromErrno(errno);
            break;
        }
        if (n == 0)
            break;
        for (size_t at = 0; at < size_t(n) && parseResult == S_OK; at += kBlockSize) {
            parseResult = parser->Parse(buffer + at,
                                        static_cast<ULONG>(std::min(kBlockSize, size_t(n) - at)));
        }
    }
    HRESULT endResult = parser->Parse(nullptr, 0);
    FireEndOfInput(id);
    if (FAILED(parseResult))
        return parseResult;
    if (readError == 0)
        return endResult;
    return ReportFileError(readError, strings::kErrorReading);
}

HRESULT FileInput::ReportFileError(DWORD winError, const char* format) const {
    return ReportError(kFileInputProgId, IFileInput::iid, WithPath(format, path_),
                       HResultFromFileError(winError));
}

HRESULT FileInput::ReportTypeError(const char* text) const {
    return ReportError(kFileInputProgId, GUID_NULL, text, DISP_E_EXCEPTION);
}

void FileInput::FireEndOfInput(const Bstr& id) {
    events_.Fire([&](_IInputEvents& sink) { return sink.EndOfInput(id); });
}

}  // namespace vora::input
