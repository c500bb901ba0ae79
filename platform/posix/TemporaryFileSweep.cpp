#include "platform/posix/TemporaryFileSweep.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace vora::posix {

namespace {

// The handler may run at any moment and may only read what is complete: a slot's name is
// written while the slot is kBusy and read only once it is kHeld.
enum SlotState : int { kFree, kBusy, kHeld };

struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::array<Slot, 16> g_slots;
struct sigaction g_previous[std::size(kSignals)];
std::once_flag g_installed;

void Sweep(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    for (Slot& slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) == kHeld)
            unlink(slot.path);
    }
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] != signal)
            continue;
        const struct sigaction& previous = g_previous[i];
        if (previous.sa_flags & SA_SIGINFO) {
            previous.sa_sigaction(signal, info, context);
        } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
        } else {
            // Blocked while this handler runs: delivered, with its default action, on return.
            sigaction(signal, &previous, nullptr);
            raise(signal);
        }
    }
    errno = savedErrno;
}

void Install() {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current {};
        if (sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        g_previous[i] = current;
        struct sigaction sweep {};
        sweep.sa_sigaction = &Sweep;
        sweep.sa_flags = SA_SIGINFO | SA_RESTART;
        sigfillset(&sweep.sa_mask);
        sigaction(kSignals[i], &sweep, nullptr);
    }
}

}  // namespace

int RegisterTemporaryFile(const char* path) {
    if (!path || std::strlen(path) >= PATH_MAX)
        return -1;
    std::call_once(g_installed, Install);
    for (size_t i = 0; i < g_slots.size(); ++i) {
        int expected = kFree;
        if (g_slots[i].state.compare_exchange_strong(expected, kBusy)) {
            std::strcpy(g_slots[i].path, path);
            g_slots[i].state.store(kHeld, std::memory_order_release);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ForgetTemporaryFile(int slot) {
    if (slot >= 0 && static_cast<size_t>(slot) < g_slots.size())
        g_slots[static_cast<size_t>(slot)].state.store(kFree, std::memory_order_release);
}

}  // namespace vora::posix
