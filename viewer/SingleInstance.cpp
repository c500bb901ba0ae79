#include "viewer/SingleInstance.h"

#include <thread>

#include "platform/gdi-qt/FileNameText.h"
#include "viewer/HandOverClient.h"

SingleInstance::SingleInstance(InstanceAddress address) : address_(std::move(address)) {}

SingleInstance::Role SingleInstance::Start(const std::string& message,
                                           std::chrono::milliseconds patience) {
    constexpr auto kAnswerTimeout = std::chrono::seconds(5);
    constexpr auto kPause = std::chrono::milliseconds(50);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        auto lock = std::make_unique<QLockFile>(vora::gdi::FileNameText(address_.lockPath));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            return Role::kRunningViewer;
        }
        if (SendHandOver(address_.socketPath, message, kAnswerTimeout)) {
            return Role::kHandedOver;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return Role::kFailed;
        }
        std::this_thread::sleep_for(kPause);
    }
}
