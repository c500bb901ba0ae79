#include "platform/mail/XdgEmailComposer.h"

#include "platform/mail/DesktopCommand.h"

void XdgEmailComposer::Compose(const MailMessage& message, MailDone done) {
    // A hand-over still running when the viewer ends is left to finish: killing it could take
    // the user's half-written mail with it.
    vora::desktop::RunDesktopCommand(
        program_,
        {"--subject", message.subject, "--body", message.body, "--attach", message.attachment},
        [done = std::move(done)](const std::string& failure) {
            done(failure.empty() ? MailResult::kHandedOver : MailResult::kFailed, failure);
        });
}

MailComposer& DefaultMailComposer() {
    static XdgEmailComposer composer;
    return composer;
}
