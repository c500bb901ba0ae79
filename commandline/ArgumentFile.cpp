/*
 * Turns an opened argument file into one line of text for the tokenizer. The open status decides
 * the error first, then a leading byte-order mark selects a UTF-16LE conversion or a refusal, and
 * last every line break becomes a blank.
 */
#include "commandline/ArgumentFile.h"

#include "platform/text/PrintableText.h"
#include "platform/text/Unicode.h"

OutsideFile OpenArgumentFile(const std::filesystem::path& path) {
    // The size limit goes to the open itself, so an oversized file is reported through its status
    // and is never read.
    return OpenOutsideFile(path.string(), kMaxArgumentFileSize);
}

bool ReadArgumentFileText(OutsideFile& file, const std::filesystem::path& path, std::string& text,
                          std::string& error) {
    const std::string name = vora::text::PrintableText(path.string());  // as shown
    std::string bytes;
    if (file.IsOpen()) {
        ReadOutsideFile(file, bytes);
    }
    switch (file.status) {
        case OutsideFile::Status::kOpened:
            break;
        case OutsideFile::Status::kTooLarge:
            error = "File " + name + " is too large";
            return false;
        default:
            // A valid descriptor means the open worked and the reading failed; otherwise the open
            // itself failed.
            error = (file.fd.get() >= 0 ? "Failed to map view of file " : "Failed to open file ") +
                    name;
            return false;
    }
    const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && byteAt(0) == 0xFF && byteAt(1) == 0xFE) {
        // An odd last byte is not a whole UTF-16 unit and is dropped; a unit that is no
        // character becomes U+FFFD, so the conversion itself cannot fail.
        bytes = vora::text::Utf16LeToUtf8(
            std::string_view(bytes).substr(2, (bytes.size() - 2) / 2 * 2));
    } else if (bytes.size() >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF) {
        error = "File " + name + " is in big-endian unicode format";
        return false;
    }
    // Tokenize would keep a line break inside quotes as part of the token; a blank keeps a quoted
    // name that runs over a line break on one line.
    for (char& c : bytes) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    text = std::move(bytes);
    return true;
}
