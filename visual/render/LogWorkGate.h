#pragma once
// Whole-log work on a recording's event log that the event-log page's own copy of the same
// log waits behind: each holds a whole copy of the log while it runs (well over a hundred
// megabytes for the longest logs), and one after the other they never hold two at once.
// Interface thread only.
#include <QObject>

#include <functional>

#include "platform/com/ComPtr.h"

namespace vora::visual {

// While one lives, the log of `log` (a track, known by its identity) is being worked on.
class LogWork {
  public:
    explicit LogWork(IUnknown* log);
    ~LogWork();
    LogWork(const LogWork&) = delete;
    LogWork& operator=(const LogWork&) = delete;

  private:
    ComPtr<IUnknown> identity_;
};

// Runs then once no LogWork of log lives: at once when none does, else from the event loop
// after the last one ended, unless context is gone by then.
void AfterLogWork(IUnknown* log, QObject* context, std::function<void()> then);

}  // namespace vora::visual
