#pragma once
// A modal runner for tests: never blocks. It keeps the title of every dialog it was given,
// lets the test look at the dialog while it is "open", and answers with the scripted
// results (Rejected when the script is empty).
#include <QDialog>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui-qt/ModalRunner.h"

class ScriptedModalRunner : public ModalRunner {
  public:
    int Run(QDialog& dialog) override {
        titles_.push_back(dialog.windowTitle().toStdString());
        if (onOpen_) {
            onOpen_(dialog);
        }
        if (results_.empty()) {
            return QDialog::Rejected;
        }
        const int result = results_.front();
        results_.pop_front();
        return result;
    }

    void Answer(int result) { results_.push_back(result); }
    void OnOpen(std::function<void(QDialog&)> look) { onOpen_ = std::move(look); }
    const std::vector<std::string>& Titles() const { return titles_; }

  private:
    std::deque<int> results_;
    std::function<void(QDialog&)> onOpen_;
    std::vector<std::string> titles_;
};
