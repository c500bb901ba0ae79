#pragma once
// A prompt for a program that runs with nobody at the screen: every box is written to a
// stream as "caption: text" and answered at once (OK, or No to a question); choosers choose
// nothing. It counts the error boxes, so the program can end with a failure code. A box is
// written as the screen would show it, through the rule for text from outside: its own
// lines stay lines, and nothing in it drives the terminal.
#include <ostream>

#include "platform/text/PrintableText.h"
#include "platform/ui/Prompt.h"

class StreamPrompt : public Prompt {
  public:
    explicit StreamPrompt(std::ostream& out) : out_(out) {}

    PromptAnswer ShowMessage(const PromptMessage& message) override {
        out_ << vora::text::PrintableMessage(message.caption) << ": "
             << vora::text::PrintableMessage(message.text) << std::endl;
        errors_ += message.icon == PromptIcon::kError ? 1 : 0;
        return message.buttons == PromptButtons::kOk ? PromptAnswer::kOk : PromptAnswer::kNo;
    }
    std::optional<std::string> ChooseDirectory(const std::string& /*title*/) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseOpenFile(const std::string& /*title*/,
                                              const std::vector<FileFilter>& /*filters*/) override {
        return std::nullopt;
    }

    int Errors() const { return errors_; }

  private:
    std::ostream& out_;
    int errors_ = 0;
};
