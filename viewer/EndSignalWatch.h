#pragma once
// SIGTERM, SIGINT and SIGHUP end the viewer through its event loop, in order: nobody can
// answer a box for a signal, so the end waits for the print commands still handing a
// printout to a queue (each within the queue's bound, HandOverEndWait), and then `end` runs;
// everything else goes as at any end. A second signal meanwhile ends the viewer at once,
// ending those commands and removing their printouts. Where no pipe can be made, the
// signals end the viewer at once as before.
#include <QObject>
#include <functional>

#include "platform/posix/UniqueFd.h"

class MainFrame;
class QSocketNotifier;

class EndSignalWatch : public QObject {
  public:
    EndSignalWatch(MainFrame& frame, std::function<void()> end);
    // The signals end the viewer at once again.
    ~EndSignalWatch() override;
    EndSignalWatch(const EndSignalWatch&) = delete;
    EndSignalWatch& operator=(const EndSignalWatch&) = delete;

  private:
    void OnSignal();

    MainFrame& frame_;
    std::function<void()> end_;
    UniqueFd read_{-1};
    UniqueFd write_{-1};
    QSocketNotifier* notifier_ = nullptr;  // a child of the watch
};
