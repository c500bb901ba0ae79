#pragma once
// A prompt that answers from a script and keeps every message it was shown. Without a
// scripted answer a question is answered No and a notice OK. Folder and file choices come
// from their own scripts (nothing when a script is empty); the chooser titles are kept, and
// so are the print chooser's requests.
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Prompt.h"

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
        return Next(directories_);
    }
    std::optional<std::string> ChooseOpenFile(const std::string& title,
                                              const std::vector<FileFilter>& filters) override {
        std::lock_guard lock(lock_);
        titles_.push_back(title);
        filters_ = filters;
        return Next(files_);
    }

    std::optional<PrintChoice> ChoosePrint(const PrintRequest& request) override {
        std::lock_guard lock(lock_);
        printRequests_.push_back(request);
        if (prints_.empty()) {
            return std::nullopt;
        }
        std::optional<PrintChoice> choice = std::move(prints_.front());
        prints_.pop_front();
        return choice;
    }

    void Answer(PromptAnswer answer) {
        std::lock_guard lock(lock_);
        answers_.push_back(answer);
    }
    void ChooseNext(std::string dir) {
        std::lock_guard lock(lock_);
        directories_.push_back(std::move(dir));
    }
    void ChooseNextFile(std::string file) {
        std::lock_guard lock(lock_);
        files_.push_back(std::move(file));
    }
    // The next print chooser's answer; nothing is Cancel (also the answer without a script).
    void ChooseNextPrint(std::optional<PrintChoice> choice) {
        std::lock_guard lock(lock_);
        prints_.push_back(std::move(choice));
    }
    std::vector<PrintRequest> PrintRequests() const {
        std::lock_guard lock(lock_);
        return printRequests_;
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
    // The filters of the last file chooser.
    std::vector<FileFilter> Filters() const {
        std::lock_guard lock(lock_);
        return filters_;
    }
    void Clear() {
        std::lock_guard lock(lock_);
        shown_.clear();
    }

  private:
    static std::optional<std::string> Next(std::deque<std::string>& script) {
        if (script.empty()) {
            return std::nullopt;
        }
        std::string next = std::move(script.front());
        script.pop_front();
        return next;
    }

    mutable std::mutex lock_;
    std::deque<PromptAnswer> answers_;
    std::deque<std::string> directories_;
    std::deque<std::string> files_;
    std::deque<std::optional<PrintChoice>> prints_;
    std::vector<PrintRequest> printRequests_;
    std::vector<PromptMessage> shown_;
    std::vector<std::string> titles_;
    std::vector<FileFilter> filters_;
};
