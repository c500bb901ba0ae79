#pragma once
// Carries the worker thread's message boxes to the dialog's thread: the worker asks and
// waits; the dialog's poll shows the waiting question through its own prompt and hands
// the answer back. The worker never touches a widget.
//
// Shutdown answers a waiting question, and every later one at once, with the abort answer
// (Yes to "Do you want to abort...?", OK to a notice), so that a closing dialog and the
// worker never wait on each other. Every question the worker asks is such an abort
// question or a notice.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/ui/Prompt.h"

class PromptRelay : public Prompt {
  public:
    // Worker side.
    PromptAnswer ShowMessage(const PromptMessage& message) override;
    std::optional<std::string> ChooseDirectory(const std::string&) override { return std::nullopt; }
    std::optional<std::string> ChooseOpenFile(const std::string&,
                                              const std::vector<FileFilter>&) override {
        return std::nullopt;
    }

    // Dialog side: shows the waiting question, if any, through `ui`; false when none waits
    // or one is being shown already.
    bool ServePending(Prompt& ui);
    bool HasPending() const;
    void Shutdown();

    static PromptAnswer AbortAnswer(const PromptMessage& message) {
        return message.buttons == PromptButtons::kYesNo ? PromptAnswer::kYes : PromptAnswer::kOk;
    }

  private:
    mutable std::mutex lock_;
    std::condition_variable answered_;
    std::optional<PromptMessage> pending_;
    std::optional<PromptAnswer> answer_;
    uint64_t serial_ = 0;  // tells an answer to an earlier question from the current one
    bool showing_ = false;
    bool shutdown_ = false;
};
