#pragma once
// Every message box and folder chooser of the anonymizer goes through this interface, so
// tests answer them with a script and never block. The dialog's implementation shows Qt
// boxes; the worker thread's implementation hands the request to the dialog's thread.
#include <optional>
#include <string>

enum class PromptIcon { kNone, kInformation, kExclamation, kQuestion };
enum class PromptButtons { kOk, kYesNo };
enum class PromptAnswer { kOk, kYes, kNo };

struct PromptMessage {
    std::string text;
    std::string caption;
    PromptButtons buttons = PromptButtons::kOk;
    PromptIcon icon = PromptIcon::kNone;

    friend bool operator==(const PromptMessage&, const PromptMessage&) = default;
};

class Prompt {
  public:
    virtual ~Prompt() = default;
    // Waits for the answer; a box with only OK answers kOk.
    virtual PromptAnswer ShowMessage(const PromptMessage& message) = 0;
    // The folder the user picked, or nothing when the choice was cancelled.
    virtual std::optional<std::string> ChooseDirectory(const std::string& title) = 0;
};
