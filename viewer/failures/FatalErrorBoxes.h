#pragma once
// The viewer's reports of failures it cannot work around: a box with the error icon and
// the place of the failing call, also written to standard error. The message is a text,
// never a format; the whole text is cut at 1024 bytes on a character boundary. The reports
// return to the caller and never end the process.
#include <cstddef>
#include <iosfwd>
#include <string>

#include "platform/base/HResult.h"
#include "platform/ui/Prompt.h"

enum class FatalErrorKind { kSystem, kCom, kGeneral };

constexpr size_t kFatalErrorTextLimit = 1024;

// The box of one report: caption and text, the text already cut.
PromptMessage FatalErrorMessage(FatalErrorKind kind, const std::string& message, long long number,
                                const std::string& sourceFile, int line);

// The longest start of `text` within `limit` bytes that ends on a UTF-8 character boundary.
std::string CutUtf8(const std::string& text, size_t limit);

class FatalErrorBoxes {
  public:
    // Without a prompt (no application object yet) the reports go to `err` only.
    FatalErrorBoxes(Prompt* prompt, std::ostream& err) : prompt_(prompt), err_(err) {}

    // The box names errno as it was on the call, and errno is as it was afterwards.
    void ReportFatalWin32Error(const char* sourceFile, const std::string& message, int line);
    void ReportFatalComError(const char* sourceFile, int line, const std::string& message,
                             HRESULT hr);
    void ReportFatalError(const char* sourceFile, int line, const std::string& message, int number);

  private:
    void Show(const PromptMessage& box);

    Prompt* prompt_;
    std::ostream& err_;
};
