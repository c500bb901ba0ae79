#pragma once
// The desktop's mail client, reached through `xdg-email` (found in PATH) with an argument
// vector: every text stays one argument, whatever it holds.
#include <string>

#include "platform/mail/MailComposer.h"

class XdgEmailComposer final : public MailComposer {
  public:
    explicit XdgEmailComposer(std::string program = "xdg-email") : program_(std::move(program)) {}

    // Handed over when the program ends normally with exit code 0.
    void Compose(const MailMessage& message, std::function<void(MailResult)> done) override;

  private:
    std::string program_;
};

// The composer Send uses: xdg-email.
MailComposer& DefaultMailComposer();
