#pragma once
// A prompt that answers from a script and keeps every message it was shown. Without a
// scripted answer a question is answered No and a notice OK. Folder choices come from
// their own script (nothing when it is empty).
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "anonymizer/Prompt.h"

class ScriptedPrompt : public Prompt {
  public:
    PromptAnswer ShowMessage(const PromptMessage& message) override {
        std::lock_guard lock(lock_);
        shown_.push_back(message);
        if (message.buttons == PromptButtons::kOk) {
            return PromptAnswer::kOk;
        }
        if (answers_.empty()) {
            return PromptAnswer::kNo;
        }
        const PromptAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    std::optional<std::string> ChooseDirectory(const std::string& title) override {
        std::lock_guard lock(lock_);
        titles_.push_back(title);
        if (directories_.empty()) {
            return std::nullopt;
        }
        std::string dir = directories_.front();
        directories_.pop_front();
        return dir;
    }

    void Answer(PromptAnswer answer) {
        std::lock_guard lock(lock_);
        answers_.push_back(answer);
    }
    void ChooseNext(std::string dir) {
        std::lock_guard lock(lock_);
        directories_.push_back(std::move(dir));
    }
    std::vector<PromptMessage> Shown() const {
        std::lock_guard lock(lock_);
        return shown_;
    }
    std::vector<std::string> Texts() const {
        std::lock_guard lock(lock_);
        std::vector<std::string> texts;
        for (const PromptMessage& m : shown_) {
            texts.push_back(m.text);
        }
        return texts;
    }
    std::vector<std::string> Titles() const {
        std::lock_guard lock(lock_);
        return titles_;
    }
    void Clear() {
        std::lock_guard lock(lock_);
        shown_.clear();
    }

  private:
    mutable std::mutex lock_;
    std::deque<PromptAnswer> answers_;
    std::deque<std::string> directories_;
    std::vector<PromptMessage> shown_;
    std::vector<std::string> titles_;
};
