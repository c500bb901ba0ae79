/*
 * Removes registered temporary files and folders, and ends registered child processes, when
 * SIGTERM, SIGINT or SIGHUP arrives, from inside the signal handler itself. Registration claims
 * one of sixteen fixed slots, whose state moves from free through busy to held, so that the
 * handler reads only slots that are complete. The first registration or deferral installs the
 * handler once. On a signal the handler sweeps children, then files, then folders. It then calls
 * the handler that was there before, or restores the default action and raises the signal again.
 * While a pipe is set, the first signal is only written to it.
 */
#include "platform/posix/TemporaryFileSweep.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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
// Only tells the handler what to do with a slot; the order of the sweep is fixed in Sweep, not
// here.
enum class SlotKind { kFile, kFolder, kChild };

// The path is a fixed array so that neither registering nor sweeping needs memory from the heap;
// pid is read only for kChild, path only for the other two kinds.
struct Slot {
    std::atomic<int> state{kFree};
    SlotKind kind = SlotKind::kFile;
    pid_t pid = 0;
    char path[PATH_MAX];
};

// Index i here matches g_previous[i].
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A seventeenth name held at the same time gets -1 from Register.
std::array<Slot, 16> g_slots;
// Stays zeroed for a signal that was ignored or could not be queried, since Install skips it and
// Sweep is then never installed for it.
struct sigaction g_previous[std::size(kSignals)];
std::once_flag g_installed;
// The program's pipe for its first end signal, and that signal once it came.
std::atomic<int> g_deferTo{-1};
// 0 means that no signal has been deferred yet; the compare-exchange in Sweep from 0 lets exactly
// one signal through to the pipe.
std::atomic<int> g_deferred{0};

// Only a process that is still this one's child, running or not yet reaped: a pid already
// reaped may belong to someone else by now.
void EndChild(pid_t pid) {
    // WNOWAIT with WNOHANG asks, without reaping or blocking, whether the pid is still a waitable
    // child; it fails (ECHILD) for a pid already reaped or never this process's child.
    siginfo_t state{};
    if (waitid(P_PID, static_cast<id_t>(pid), &state, WEXITED | WNOHANG | WNOWAIT | __WALL) != 0)
        return;
    // SIGKILL cannot be caught, so the blocking wait below ends once the child is gone; it is
    // retried only when a signal interrupts it.
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, __WALL) < 0 && errno == EINTR) {
    }
}

// The handler may not call opendir: the entries are read with the system call itself.
void EmptyAndRemoveFolder(const char* path) {
    // Mirrors the kernel's record layout for getdents64; name runs past its declared size up to
    // length.
    struct Entry {
        ino64_t inode;
        off64_t next;
        unsigned short length;
        unsigned char type;
        char name[1];
    };
    // O_NOFOLLOW keeps a symlink put at the path from being opened, so no files outside the folder
    // are unlinked.
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        alignas(8) char buffer[4096];
        long got = 0;
        while ((got = syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0) {
            for (long at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const Entry*>(buffer + at);
                const bool dots =
                    entry->name[0] == '.' &&
                    (entry->name[1] == 0 || (entry->name[1] == '.' && entry->name[2] == 0));
                // With flag 0, unlinkat removes only non-folders; a subfolder stays, and the rmdir
                // below then fails on the non-empty folder.
                if (!dots)
                    unlinkat(folder, entry->name, 0);
                // length is the whole record, padding included, so it steps to the next entry.
                at += entry->length;
            }
        }
        close(folder);
    }
    // Tried even when the open failed.
    rmdir(path);
}

void SweepKind(SlotKind kind) {
    for (Slot& slot : g_slots) {
        // A slot still kBusy is skipped; the acquire pairs with the release in Register, so a
        // kHeld slot's path is complete.
        if (slot.state.load(std::memory_order_acquire) != kHeld || slot.kind != kind)
            continue;
        switch (kind) {
            case SlotKind::kChild:
                EndChild(slot.pid);
                break;
            case SlotKind::kFile:
                unlink(slot.path);
                break;
            case SlotKind::kFolder:
                EmptyAndRemoveFolder(slot.path);
                break;
        }
    }
}

void Sweep(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    if (const int fd = g_deferTo.load(); fd >= 0) {
        int none = 0;
        // A second signal finds g_deferred nonzero, fails the exchange and falls through to the
        // sweep.
        if (g_deferred.compare_exchange_strong(none, signal)) {
            const char number = static_cast<char>(signal);
            (void)!write(fd, &number, 1);
            errno = savedErrno;
            return;
        }
    }
    // Children go first so that nothing is written after the files are removed; folders go last.
    for (const SlotKind kind : {SlotKind::kChild, SlotKind::kFile, SlotKind::kFolder})
        SweepKind(kind);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] != signal)
            continue;
        const struct sigaction& previous = g_previous[i];
        // A handler the program set itself runs after the sweep, with the same arguments.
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

// A signal the program ignores keeps being ignored: no handler is installed for it.
void Install() {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current {};
        if (sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        g_previous[i] = current;
        struct sigaction sweep {};
        sweep.sa_sigaction = &Sweep;
        sweep.sa_flags = SA_SIGINFO | SA_RESTART;
        // Every signal is blocked while the handler runs, so a second end signal cannot cut into a
        // sweep; it arrives after the return.
        sigfillset(&sweep.sa_mask);
        sigaction(kSignals[i], &sweep, nullptr);
    }
}

int Register(SlotKind kind, const char* path, pid_t pid) {
    std::call_once(g_installed, Install);
    for (size_t i = 0; i < g_slots.size(); ++i) {
        int expected = kFree;
        // Claiming kFree to kBusy atomically keeps two threads from taking one slot.
        if (g_slots[i].state.compare_exchange_strong(expected, kBusy)) {
            g_slots[i].kind = kind;
            g_slots[i].pid = pid;
            // Every caller has already checked that the name is shorter than PATH_MAX, so it fits
            // with its terminator.
            std::strcpy(g_slots[i].path, path);
            g_slots[i].state.store(kHeld, std::memory_order_release);
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

int RegisterTemporaryFile(const char* path) {
    if (!path || std::strlen(path) >= PATH_MAX)
        return -1;
    return Register(SlotKind::kFile, path, 0);
}

int RegisterTemporaryFolder(const char* path) {
    if (!path || std::strlen(path) >= PATH_MAX)
        return -1;
    return Register(SlotKind::kFolder, path, 0);
}

int RegisterChildProcess(pid_t pid) {
    if (pid <= 0)
        return -1;
    return Register(SlotKind::kChild, "", pid);
}

// An index out of range, such as the -1 of a failed registration, is ignored, so a result can be
// passed straight back.
void ForgetTemporaryFile(int slot) {
    if (slot >= 0 && static_cast<size_t>(slot) < g_slots.size())
        g_slots[static_cast<size_t>(slot)].state.store(kFree, std::memory_order_release);
}

// Installs the handler too, so a deferral made before any registration still catches the signals.
void DeferFirstEndSignal(int fd) {
    std::call_once(g_installed, Install);
    if (fd >= 0)
        g_deferred.store(0);
    g_deferTo.store(fd);
}

int DeferredEndSignal() {
    return g_deferred.load();
}

void EndBySignal(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    // The default action is restored and the signal unblocked first; otherwise raise could run the
    // sweep handler again or leave the signal pending.
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

}  // namespace vora::posix
