#include "viewer/instance/SingleInstance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileSystemWatcher>
#include <QObject>
#include <cerrno>
#include <thread>

#include "platform/gdi-qt/FileNameText.h"
#include "viewer/instance/HandOverClient.h"
#include "viewer/instance/SocketAtPath.h"

SingleInstance::SingleInstance(InstanceAddress address) : address_(std::move(address)) {}

SingleInstance::Role SingleInstance::Start(const std::string& message,
                                           std::chrono::milliseconds answerTimeout,
                                           std::chrono::milliseconds patience) {
    constexpr auto kPause = std::chrono::milliseconds(50);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        auto lock = std::make_unique<QLockFile>(vora::gdi::FileNameText(address_.lockPath));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            if (!SomeoneListens(address_.socketPath)) {
                lock_ = std::move(lock);
                return Role::kRunningViewer;
            }
            // A live viewer whose lock file was removed: the lock goes back (it makes the
            // file again) and this start hands over to it.
            lock->unlock();
        } else {
            // The running viewer leaves such a file where it is: no later try could reach it.
            standingAtSocket_ = NotASocketAt(address_.socketPath);
            if (!standingAtSocket_.empty()) {
                return Role::kNoSocket;
            }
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
        if (std::chrono::steady_clock::now() >= deadline) {
            return Role::kFailed;
        }
        std::this_thread::sleep_for(kPause);
    }
}

void SingleInstance::KeepLock(QFileSystemWatcher& watcher) {
    const QString folder = vora::gdi::FileNameText(address_.folder);
    if (!watcher.directories().contains(folder)) {
        watcher.addPath(folder);
    }
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &watcher,
                     [this] { RestoreLock(); });
}

bool SingleInstance::RestoreLock() {
    struct stat info {};
    if (::lstat(address_.lockPath.c_str(), &info) == 0) {
        return lock_ && lock_->isLocked();
    }
    if (errno != ENOENT) {
        return false;
    }
    if (lock_ && lock_->isLocked()) {
        // Letting go of the old lock removes the file of that name: a placeholder stands
        // there meanwhile, so that what it removes is never a lock a start has just made.
        const int placeholder = ::open(address_.lockPath.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (placeholder < 0) {
            return false;
        }
        ::close(placeholder);
        lock_->unlock();
    }
    auto lock = std::make_unique<QLockFile>(vora::gdi::FileNameText(address_.lockPath));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        return false;  // a start took it: it finds this viewer listening and gives it back
    }
    lock_ = std::move(lock);
    return true;
}
