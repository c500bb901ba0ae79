/*
 * Runs the viewer's listening socket: ListenAt places a fresh SocketFile and hands its descriptor
 * to the QLocalServer. Accept passes each same-user connection, with the shared queue, to a
 * HandOverConnection. KeepListening re-places the file when its folder changes. The destructor
 * removes the last placed file only while it still stands at the path.
 */
#include "viewer/instance/HandOverServer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFileSystemWatcher>
#include <QLocalSocket>
#include <cerrno>
#include <filesystem>

#include "platform/gdi-qt/FileNameText.h"
#include "viewer/instance/HandOverClient.h"
#include "viewer/instance/HandOverConnection.h"
#include "viewer/instance/PeerUser.h"

HandOverServer::HandOverServer(HandOverQueue& queue, std::chrono::milliseconds confirmationTimeout)
    : queue_(queue), confirmationTimeout_(confirmationTimeout) {
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
}

HandOverServer::~HandOverServer() {
    server_.close();
    file_.Remove();
}

bool HandOverServer::Listen(const std::string& socketPath) {
    if (SomeoneListens(socketPath)) {
        return false;
    }
    return ListenAt(socketPath, SocketFile::Placing::kReplacing);
}

bool HandOverServer::ListenAt(const std::string& socketPath, SocketFile::Placing placing) {
    SocketFile file;
    if (!file.Place(socketPath, placing)) {
        return false;
    }
    // The server knows the socket by the name it was made under, long gone: closing it
    // removes nothing at the path.
    server_.close();
    // The new file is placed before the old server closes, so a failed placing leaves the old
    // listener running.
    const int fd = file.TakeDescriptor();
    if (!server_.listen(fd)) {
        ::close(fd);
        file.Remove();
        return false;
    }
    file_ = std::move(file);
    return true;
}

bool HandOverServer::ListenAgain() {
    const std::string path = file_.Path();
    if (path.empty()) {
        return false;
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        // Something stands at the path: it is reachable only when it is still this socket and the
        // server listens.
        return file_.StandsAtPath() && server_.isListening();
    }
    // Only a missing file is placed anew, and without replacing, so a file that appears meanwhile
    // is kept; any other lstat error gives false.
    return errno == ENOENT && ListenAt(path, SocketFile::Placing::kWhereNothingIs);
}

void HandOverServer::KeepListening(QFileSystemWatcher& watcher) {
    const QString folder =
        vora::gdi::FileNameText(std::filesystem::path(file_.Path()).parent_path().string());
    if (file_.Path().empty() || folder.isEmpty()) {
        return;
    }
    if (!watcher.directories().contains(folder)) {
        watcher.addPath(folder);
    }
    // The server is the connection's context, so the connection ends with this object.
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &server_,
                     [this] { ListenAgain(); });
}

void HandOverServer::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // Connections are drained in a loop, since one signal may stand for several pending ones.
        if (!PeerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new HandOverConnection(socket, queue_, confirmationTimeout_);
    }
}
