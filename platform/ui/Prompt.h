#pragma once
// Every message box and file or folder chooser of the programs goes through this interface,
// so tests answer them with a script and never block. The Qt form shows real boxes and
// choosers; other forms may relay a request to the thread that owns the windows.
#include <optional>
#include <string>
#include <vector>

enum class PromptIcon { kNone, kInformation, kExclamation, kQuestion, kError };
enum class PromptButtons { kOk, kYesNo };
enum class PromptAnswer { kOk, kYes, kNo };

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
};
