/*
 * Connects to a Unix stream socket by path, checks that its peer is this user, writes the whole
 * message and reads one acknowledgement byte, with sends and receives each bounded by the timeout;
 * Socket closes its descriptor on every return.
 */
#include "viewer/HandOverClient.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "viewer/HandOverMessage.h"
#include "viewer/PeerUser.h"

namespace {

class Socket {
  public:
    Socket() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

bool SendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; any other
        // failure or a zero-byte send gives up, and only an interrupted one retries.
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

}  // namespace

bool SendHandOver(const std::string& socketPath, const std::string& message,
                  std::chrono::milliseconds timeout) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for the terminating zero that the zeroed address already holds;
    // with Linux's 108-byte sun_path, 107 bytes fit and 108 are refused.
    if (socketPath.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    Socket socket;
    if (socket.fd() < 0) {
        return false;
    }
    // The milliseconds split into seconds and microseconds: 1500 ms gives 1 s and 500000 µs.
    const timeval limit{static_cast<time_t>(timeout.count() / 1000),
                        static_cast<suseconds_t>(timeout.count() % 1000 * 1000)};
    setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return false;
    }
    if (!PeerIsThisUser(socket.fd()) || !SendAll(socket.fd(), message)) {
        return false;
    }
    char answer = 0;
    ssize_t got = 0;
    do {
        got = recv(socket.fd(), &answer, 1, 0);
    } while (got < 0 && errno == EINTR);
    // A receive that times out, a closed socket or any other byte all count as no acknowledgement.
    return got == 1 && answer == kHandOverAcknowledgement;
}
