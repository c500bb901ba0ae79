#include "viewer/instance/HandOverClient.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/UniqueFd.h"
#include "viewer/instance/HandOverMessage.h"
#include "viewer/instance/PeerUser.h"
#include "viewer/instance/SocketAtPath.h"

namespace {

bool SendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        done += static_cast<size_t>(sent);
    }
    return true;
}

// After the confirmation: the viewer closes once it has taken it. A reset says that it
// closed with the confirmation unread (it had given up on this start); no word within the
// time means the confirmation waits in its socket, where it will be taken.
bool ConfirmationTaken(int socket) {
    char extra = 0;
    ssize_t got = 0;
    do {
        got = recv(socket, &extra, 1, 0);
    } while (got < 0 && errno == EINTR);
    return got == 0 || (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

}  // namespace

bool SomeoneListens(const std::string& socketPath) {
    const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    return socket.get() >= 0 && (ConnectToSocketAt(socket.get(), socketPath) || errno == EAGAIN);
}

HandOverAnswer SendHandOver(const std::string& socketPath, const std::string& message,
                            std::chrono::milliseconds timeout) {
    const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) {
        return HandOverAnswer::kNoAnswer;
    }
    const timeval limit{static_cast<time_t>(timeout.count() / 1000),
                        static_cast<suseconds_t>(timeout.count() % 1000 * 1000)};
    setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (!ConnectToSocketAt(socket.get(), socketPath) || !PeerIsThisUser(socket.get())) {
        return HandOverAnswer::kNoAnswer;
    }
    // A viewer that refuses a message may answer and close before reading all of it: its
    // answer is still read after a failed send.
    SendAll(socket.get(), message);
    char answer = 0;
    ssize_t got = 0;
    do {
        got = recv(socket.get(), &answer, 1, 0);
    } while (got < 0 && errno == EINTR);
    if (got != 1) {
        return HandOverAnswer::kNoAnswer;
    }
    switch (answer) {
        case kHandOverAccepted:
            // Once the confirmation is in the viewer's socket the viewer does the work whenever
            // it reads it; without it, nothing is done.
            return SendAll(socket.get(), std::string(1, kHandOverConfirmation)) &&
                           ConfirmationTaken(socket.get())
                       ? HandOverAnswer::kTaken
                       : HandOverAnswer::kNoAnswer;
        case kHandOverTooLarge:
            return HandOverAnswer::kTooLarge;
        case kHandOverBusy:
            return HandOverAnswer::kBusy;
        default:
            return HandOverAnswer::kNoAnswer;
    }
}
