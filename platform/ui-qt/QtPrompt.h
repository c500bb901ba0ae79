#pragma once
// The prompt on the screen: Qt message boxes and choosers, owned by a window when one is
// given. While one is open, ModalDialogOpen() says so. A box fits on the screen with its
// buttons: a text too tall for it keeps its first line and the last lines that fit. The print
// chooser runs through the modal runner, so a test sees it as it would open.
#include <QPointer>
#include <QWidget>

#include "platform/ui-qt/ModalRunner.h"
#include "platform/ui/Prompt.h"

class QtPrompt : public Prompt {
  public:
    explicit QtPrompt(QWidget* owner = nullptr, ModalRunner& modal = DefaultModalRunner())
        : owner_(owner), modal_(modal) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }

    PromptAnswer ShowMessage(const PromptMessage& message) override;
    std::optional<std::string> ChooseDirectory(const std::string& title) override;
    std::optional<std::string> ChooseOpenFile(const std::string& title,
                                              const std::vector<FileFilter>& filters) override;
    std::optional<PrintChoice> ChoosePrint(const PrintRequest& request) override;

  private:
    QPointer<QWidget> owner_;
    ModalRunner& modal_;
};

// "VORA Files (*.VOR *.VOF)": the filter list of a Qt file chooser, one filter a line.
QString QtFileFilterText(const std::vector<FileFilter>& filters);
