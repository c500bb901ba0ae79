#pragma once
// The prompt of the directory dialog: Qt message boxes and the folder chooser, owned by the
// dialog's window.
#include <QPointer>
#include <QWidget>

#include "anonymizer/Prompt.h"

class QtPrompt : public Prompt {
  public:
    explicit QtPrompt(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }

    PromptAnswer ShowMessage(const PromptMessage& message) override;
    std::optional<std::string> ChooseDirectory(const std::string& title) override;

  private:
    QPointer<QWidget> owner_;
};
