#include "viewer/instance/HandOverServer.h"

#include <QLocalSocket>

#include "platform/gdi-qt/FileNameText.h"
#include "viewer/instance/HandOverClient.h"
#include "viewer/instance/HandOverConnection.h"
#include "viewer/instance/PeerUser.h"

HandOverServer::HandOverServer(HandOverQueue& queue, std::chrono::milliseconds confirmationTimeout)
    : queue_(queue), confirmationTimeout_(confirmationTimeout) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
}

HandOverServer::~HandOverServer() {
    server_.close();
}

bool HandOverServer::Listen(const std::string& socketPath) {
    if (SomeoneListens(socketPath)) {
        return false;
    }
    const QString path = vora::gdi::FileNameText(socketPath);
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void HandOverServer::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (!PeerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new HandOverConnection(socket, queue_, confirmationTimeout_);
    }
}
