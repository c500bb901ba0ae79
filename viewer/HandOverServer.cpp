/*
 * Accepts local-socket connections, keeps those whose peer is this user, and reads one
 * length-prefixed message from each: a header of kHandOverLengthBytes, then as many payload bytes
 * as it gives. Bytes that arrive over several readyRead signals are kept on the socket as a
 * dynamic property, so each connection carries its own buffer. A decoded message goes to the
 * receiver, then a one-byte acknowledgement and a disconnect follow. A rejected header or payload,
 * trailing bytes, or the timer running out aborts the socket and schedules its deletion.
 */
#include "viewer/HandOverServer.h"

#include <QLocalSocket>
#include <QTimer>
#include <QVariant>
#include <chrono>

#include "platform/gdi-qt/FileNameText.h"
#include "viewer/PeerUser.h"

namespace {
// Name of the socket property that holds the bytes read so far.
constexpr const char* kBufferProperty = "vora.handOverBytes";
// A client that does not finish its message in this time is dropped.
constexpr std::chrono::seconds kReadTimeout{5};
}  // namespace

HandOverServer::HandOverServer(Receiver receiver) : receiver_(std::move(receiver)) {
    // Limits the socket to the user running the server.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
}

HandOverServer::~HandOverServer() {
    server_.close();
}

bool HandOverServer::Listen(const std::string& socketPath) {
    const QString path = vora::gdi::FileNameText(socketPath);
    // Clears a leftover socket at the path so that listen can bind it again.
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void HandOverServer::Accept() {
    // Drains every pending connection, since one newConnection signal may stand for several.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (!PeerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Parented to the socket, so the timer dies with it; a client that has not finished within
        // kReadTimeout is aborted.
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        timer->start(kReadTimeout);
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [this, socket] { Read(socket); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Reads at once, because bytes may have arrived before readyRead was connected.
        Read(socket);
    }
}

void HandOverServer::Read(QLocalSocket* socket) {
    QByteArray bytes = socket->property(kBufferProperty).toByteArray();
    const auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    // Reads no further than the header, so the length is known before any payload byte is taken.
    // With a 4-byte header arriving as 2 and then 2 bytes, the first call stores 2 and the second
    // completes it.
    if (bytes.size() < static_cast<qsizetype>(kHandOverLengthBytes)) {
        bytes += socket->read(static_cast<qint64>(kHandOverLengthBytes) - bytes.size());
    }
    if (bytes.size() < static_cast<qsizetype>(kHandOverLengthBytes)) {
        socket->setProperty(kBufferProperty, bytes);
        return;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const std::optional<uint32_t> length =
        DecodeHandOverLength(std::span<const uint8_t, kHandOverLengthBytes>(data, 4));
    if (!length) {
        drop();
        return;
    }
    // With a length of 10, total is 14, and the read asks for at most 14 minus what is held, so
    // nothing past the message is consumed.
    const qsizetype total = static_cast<qsizetype>(kHandOverLengthBytes + *length);
    bytes += socket->read(total - bytes.size());
    if (bytes.size() < total) {
        socket->setProperty(kBufferProperty, bytes);
        return;
    }
    socket->setProperty(kBufferProperty, QVariant());
    const auto* payload = reinterpret_cast<const uint8_t*>(bytes.constData()) + 4;
    std::optional<HandOver> handOver = DecodeHandOverPayload({payload, *length});
    // Bytes still waiting after a complete message mean the client sent more than one, and the
    // connection is dropped.
    if (!handOver || socket->bytesAvailable() > 0) {
        drop();
        return;
    }
    // Stops further Read calls on this socket once its message has been taken.
    QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
    receiver_(std::move(*handOver));
    socket->write(&kHandOverAcknowledgement, 1);
    socket->flush();
    socket->disconnectFromServer();
}
