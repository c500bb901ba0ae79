#pragma once
// The desktop's mail client, reached through the desktop command `xdg-email`.
#include <string>

#include "platform/mail/MailComposer.h"

class XdgEmailComposer final : public MailComposer {
  public:
    explicit XdgEmailComposer(std::string program = "xdg-email") : program_(std::move(program)) {}

    // Handed over when the program ends normally with exit code 0; otherwise the failure
    // says why.
    void Compose(const MailMessage& message, MailDone done) override;

  private:
    std::string program_;
};

// The composer Send uses: xdg-email.
MailComposer& DefaultMailComposer();
