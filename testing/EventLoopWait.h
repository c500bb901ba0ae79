#pragma once
// Runs the interface thread's event loop until a condition holds, for work that ends on its
// own there (a Send, a hand-over to a print queue). A real loop, not processEvents: objects
// that delete themselves later are deleted in it.
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>

namespace vora::testing {

// False when `done` still does not hold after `limit`.
inline bool RunEventsUntil(const std::function<bool()>& done,
                           std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    if (done()) {
        return true;
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &done] {
        if (done()) {
            loop.quit();
        }
    });
    poll.start(5);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

}  // namespace vora::testing
