#include "visual/render/LogWorkGate.h"

#include <QPointer>

#include <map>
#include <utility>
#include <vector>

namespace vora::visual {
namespace {

struct Waiter {
    QPointer<QObject> context;
    std::function<void()> then;
};

struct LogState {
    int works = 0;
    std::vector<Waiter> waiters;
};

// By the log's identity. Never destroyed: works may end while the process ends.
std::map<IUnknown*, LogState>& Logs() {
    static auto* logs = new std::map<IUnknown*, LogState>;
    return *logs;
}

ComPtr<IUnknown> IdentityOf(IUnknown* log) {
    ComPtr<IUnknown> identity;
    if (log)
        log->QueryInterface(IID_IUnknown, identity.AsVoidOut());
    return identity;
}

}  // namespace

LogWork::LogWork(IUnknown* log) : identity_(IdentityOf(log)) {
    if (identity_)
        ++Logs()[identity_.Get()].works;
}

LogWork::~LogWork() {
    if (!identity_)
        return;
    auto it = Logs().find(identity_.Get());
    if (it == Logs().end() || --it->second.works > 0)
        return;
    std::vector<Waiter> waiters = std::move(it->second.waiters);
    Logs().erase(it);
    // Not inside the work's end: whoever ends it may be in the middle of its own state.
    for (Waiter& waiter : waiters) {
        if (waiter.context)
            QMetaObject::invokeMethod(waiter.context, std::move(waiter.then), Qt::QueuedConnection);
    }
}

void AfterLogWork(IUnknown* log, QObject* context, std::function<void()> then) {
    const ComPtr<IUnknown> identity = IdentityOf(log);
    auto it = identity ? Logs().find(identity.Get()) : Logs().end();
    if (it == Logs().end()) {
        then();
        return;
    }
    it->second.waiters.push_back({context, std::move(then)});
}

}  // namespace vora::visual
