/*
 * Reads the peer's credentials with SO_PEERCRED and accepts only a full answer whose uid is this
 * process's.
 */
#include "viewer/instance/PeerUser.h"

#include <sys/socket.h>
#include <unistd.h>

bool PeerIsThisUser(int socketFd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == getuid();
}
