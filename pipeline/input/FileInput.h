#pragma once
// The input that reads a recording file: it names the file's MIME type to its manager (which
// attaches the parser registered for it), pushes the file into the parser in blocks of 4096
// bytes, ends with the end-of-input call and reports the end of the input.
#include <string>

#include "interfaces/Input.h"
#include "interfaces/VorParser.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"

namespace vora::input {

inline constexpr char kFileInputProgId[] = "Inmora.FileInput.1";

class FileInput final
    : public ComObject<FileInput, IFileInput, IInput, SupportErrorInfo<IFileInput>,
                       ProvideClassInfo2<void>, ConnectionPointContainer> {
  public:
    static constexpr size_t kBlockSize = 4096;
    static constexpr size_t kBlocksPerRead = 16;

    // IFileInput
    HRESULT get_Path(Bstr* pVal) override;
    HRESULT put_Path(const Bstr& newVal) override;
    HRESULT SetParser(IParser* parser) override { return put_parser(parser); }
    // Also IInput::Start: the whole file, synchronously. The result of the load: the
    // parser's end-of-input answer (S_OK, S_FALSE after warnings), a failing Parse, or an
    // error with its error information set.
    HRESULT Start() override;

    // IInput
    HRESULT get_Id(Bstr* pVal) override;
    // Attaches once: E_FAIL and no change when a parser is attached already.
    HRESULT put_parser(IParser* parser) override;
    HRESULT get_parser(IParser** parser) override;

  private:
    friend class ComObject<FileInput, IFileInput, IInput, SupportErrorInfo<IFileInput>,
                           ProvideClassInfo2<void>, ConnectionPointContainer>;
    FileInput();

    HRESULT Read(int fd, const Bstr& id);
    HRESULT ReportFileError(DWORD winError, const char* format) const;
    HRESULT ReportTypeError(const char* text) const;
    void FireEndOfInput(const Bstr& id);

    std::string id_;
    std::string path_;
    ComPtr<IParser> parser_;
    ConnectionPoint<_IInputEvents> events_{this};
};

}  // namespace vora::input
