#pragma once
// Every message box, file or folder chooser and print chooser of the programs goes through this
// interface, so tests answer them with a script and never block. The Qt form shows real boxes and
// choosers; other forms may relay a request to the thread that owns the windows.
#include <optional>
#include <string>
#include <vector>

enum class PromptIcon { kNone, kInformation, kExclamation, kQuestion, kError };
enum class PromptButtons { kOk, kYesNo };
enum class PromptAnswer { kOk, kYes, kNo };

// A name from outside in the text is made printable (vora::text::PrintableText) where the
// text is put together; every form of the prompt shows the whole message through
// vora::text::PrintableMessage.
struct PromptMessage {
    std::string text;
    std::string caption;
    PromptButtons buttons = PromptButtons::kOk;
    PromptIcon icon = PromptIcon::kNone;

    friend bool operator==(const PromptMessage&, const PromptMessage&) = default;
};

// One entry of a file chooser's type list: "VORA Files" with {"*.VOR", "*.VOF"}. Patterns
// match regardless of letter case.
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;

    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// A printer and its settings as the print chooser shows and returns them, in plain values so
// the interface needs no printing library.
struct PrintSettings {
    enum class Sides { kOneSided, kLongEdge, kShortEdge };

    std::string printer;     // the print queue; empty: print to the PDF file `outputFile`
    std::string outputFile;  // empty until a file is chosen
    int copies = 1;
    bool collate = true;
    Sides sides = Sides::kOneSided;
    bool colour = true;
    // The paper: its name ("A4") and size in millimetres; a size of 0 is the printer's own.
    std::string paperName;
    double paperWidthMm = 0;
    double paperHeightMm = 0;

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

// The chooser offers pages 1 to lastPage, all of them chosen at first, and no selection.
struct PrintRequest {
    PrintSettings settings;
    int lastPage = 1;
};

// fromPage and toPage count from 1; both 0 when all pages are to be printed.
struct PrintChoice {
    PrintSettings settings;
    int fromPage = 0;
    int toPage = 0;

    friend bool operator==(const PrintChoice&, const PrintChoice&) = default;
};

class Prompt {
  public:
    virtual ~Prompt() = default;
    // Waits for the answer; a box with only OK answers kOk.
    virtual PromptAnswer ShowMessage(const PromptMessage& message) = 0;
    // The folder the user picked, or nothing when the choice was cancelled.
    virtual std::optional<std::string> ChooseDirectory(const std::string& title) = 0;
    // One existing file, or nothing when the choice was cancelled.
    virtual std::optional<std::string> ChooseOpenFile(const std::string& title,
                                                      const std::vector<FileFilter>& filters) = 0;
    // The printer, its settings and the pages the user chose, or nothing when cancelled.
    // A choice to print to a file always names the file. A prompt with nobody to ask
    // cancels.
    virtual std::optional<PrintChoice> ChoosePrint(const PrintRequest& /*request*/) {
        return std::nullopt;
    }
};
