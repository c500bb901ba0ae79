/*
 * Builds and shows the fatal-error boxes. FatalErrorMessage picks a caption by kind and joins the
 * message, the number and the source place into one text, which CutUtf8 limits to
 * kFatalErrorTextLimit bytes. The three Report methods each build a message and pass it to Show.
 * Show writes the caption and text to the error stream first and then, when a prompt exists, shows
 * the same box, so a report without a prompt still reaches the stream.
 */
#include "viewer/failures/FatalErrorBoxes.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <ostream>

#include "platform/text/PrintableText.h"

namespace {

// "0x80004005", "0x1": the number in upper-case hex digits as the box has always shown it.
std::string Hex(uint32_t value) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    std::string text = "0x";
    for (const char* c = digits; c != end; ++c) {
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    return text;
}

}  // namespace

// A cut at `limit` is clean when the byte at `limit` begins a character. For "aé" (61 C3 A9) and
// limit 2, text[2] is the continuation byte A9, so end steps back to 1 and the result is "a", with
// no half character left behind.
std::string CutUtf8(const std::string& text, size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    size_t end = limit;
    // Step back over continuation bytes to the start of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

PromptMessage FatalErrorMessage(FatalErrorKind kind, const std::string& message, long long number,
                                const std::string& sourceFile, int line) {
    const char* caption = "Fatal Application Error (General)";
    // The general and system kinds show the number in decimal, for example "(2)".
    std::string numberText = std::to_string(number);
    if (kind == FatalErrorKind::kSystem) {
        caption = "Fatal Application Error (WIN32)";
    } else if (kind == FatalErrorKind::kCom) {
        caption = "Fatal Application Error (COM)";
        // The HRESULT is cast to unsigned, so a negative code shows as eight hex digits rather
        // than as a negative decimal.
        numberText = Hex(static_cast<uint32_t>(number));
    }
    // Texts are joined, never formatted: a "%s" in the message stays as it is.
    const std::string text = message + " (" + numberText + ")\n\nLocation: " + sourceFile + "(" +
                             std::to_string(line) + ")";
    return {CutUtf8(text, kFatalErrorTextLimit), caption, PromptButtons::kOk, PromptIcon::kError};
}

void FatalErrorBoxes::ReportFatalWin32Error(const char* sourceFile, const std::string& message,
                                            int line) {
    // errno is read before Show runs, because writing to the stream or showing the box may change
    // it. It is then put back so the caller still sees the value it had.
    const int error = errno;
    Show(FatalErrorMessage(FatalErrorKind::kSystem, message, error, sourceFile, line));
    errno = error;
}

void FatalErrorBoxes::ReportFatalComError(const char* sourceFile, int line,
                                          const std::string& message, HRESULT hr) {
    Show(FatalErrorMessage(FatalErrorKind::kCom, message, hr, sourceFile, line));
}

void FatalErrorBoxes::ReportFatalError(const char* sourceFile, int line, const std::string& message,
                                       int number) {
    Show(FatalErrorMessage(FatalErrorKind::kGeneral, message, number, sourceFile, line));
}

// A caption or text is passed through PrintableMessage before it reaches the stream. The box
// itself gets the unchanged PromptMessage.
void FatalErrorBoxes::Show(const PromptMessage& box) {
    err_ << vora::text::PrintableMessage(box.caption) << ": "
         << vora::text::PrintableMessage(box.text) << std::endl;
    if (prompt_ != nullptr) {
        prompt_->ShowMessage(box);
    }
}
