#pragma once
// Mail with one attachment, handed to the user's own mail client: the client's compose
// window opens with the subject, body and attachment filled in, and the user completes and
// sends the message there. Composing runs beside the caller; `done` comes later on the
// caller's thread (or at once when the client cannot even be started).
#include <functional>
#include <string>

struct MailMessage {
    std::string subject;
    std::string body;
    std::string attachment;  // full path of the one attached file
};

enum class MailResult {
    kHandedOver,  // the client took the message; it may read the attachment later
    kFailed,      // no client took it
};

// The result, and when it failed, why, in lines for a box.
using MailDone = std::function<void(MailResult result, const std::string& failure)>;

class MailComposer {
  public:
    virtual ~MailComposer() = default;
    virtual void Compose(const MailMessage& message, MailDone done) = 0;
};
