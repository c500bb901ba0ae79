/*
 * Start makes this process either the running viewer, by taking the lock, or a sender that hands
 * its message to the lock holder. An unanswered send is retried every 50 ms until patience has
 * passed. A lock that is taken is kept in lock_ for the life of the object.
 */
#include "viewer/SingleInstance.h"

#include <thread>

#include "platform/gdi-qt/FileNameText.h"
#include "viewer/HandOverClient.h"

SingleInstance::SingleInstance(InstanceAddress address) : address_(std::move(address)) {}

SingleInstance::Role SingleInstance::Start(const std::string& message,
                                           std::chrono::milliseconds answerTimeout,
                                           std::chrono::milliseconds patience) {
    constexpr auto kPause = std::chrono::milliseconds(50);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // A new lock object on each pass, so a failed try leaves nothing held.
        auto lock = std::make_unique<QLockFile>(vora::gdi::FileNameText(address_.lockPath));
        lock->setStaleLockTime(0);
        // A timeout of 0 tries once without waiting.
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            return Role::kRunningViewer;
        }
        // A try that got no answer left nothing behind: the running viewer serves only a
        // sender that confirms, so trying again never opens the files twice.
        switch (SendHandOver(address_.socketPath, message, answerTimeout)) {
            case HandOverAnswer::kTaken:
                return Role::kHandedOver;
            case HandOverAnswer::kTooLarge:
                return Role::kTooLarge;
            case HandOverAnswer::kBusy:
                return Role::kBusy;
            case HandOverAnswer::kNoAnswer:
                break;
        }
        // The deadline is checked only after an unanswered send, so even with zero patience one
        // lock try and one send happen.
        if (std::chrono::steady_clock::now() >= deadline) {
            return Role::kFailed;
        }
        std::this_thread::sleep_for(kPause);
    }
}
