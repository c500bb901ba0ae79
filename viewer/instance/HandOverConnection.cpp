#include "viewer/instance/HandOverConnection.h"

#include <QLocalSocket>
#include <chrono>

#include "viewer/instance/HandOverQueue.h"

namespace {
// A client that does not finish its message in this time is dropped.
constexpr std::chrono::seconds kReadTimeout{5};
}  // namespace

HandOverConnection::HandOverConnection(QLocalSocket* socket, HandOverQueue& queue,
                                       std::chrono::milliseconds confirmationTimeout)
    : QObject(socket), socket_(socket), queue_(queue), confirmationTimeout_(confirmationTimeout) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] { OnTimeout(); });
    timeout_.start(kReadTimeout);
    connect(socket_, &QLocalSocket::readyRead, this, [this] { Read(); });
    connect(socket_, &QLocalSocket::disconnected, socket_, &QObject::deleteLater);
    Read();
}

HandOverConnection::~HandOverConnection() {
    if (reserved_) {
        queue_.Release(*handOver_);
    }
}

void HandOverConnection::Read() {
    switch (state_) {
        case State::kMessage:
            ReadMessage();
            break;
        case State::kConfirmation:
            ReadConfirmation();
            break;
        case State::kDone:
            socket_->readAll();
            break;
    }
}

void HandOverConnection::ReadMessage() {
    constexpr auto kLengthBytes = static_cast<qsizetype>(kHandOverLengthBytes);
    if (bytes_.size() < kLengthBytes) {
        bytes_ += socket_->read(kLengthBytes - bytes_.size());
        if (bytes_.size() < kLengthBytes) {
            return;
        }
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes_.constData());
    const std::optional<uint32_t> length =
        DecodeHandOverLength(std::span<const uint8_t, kHandOverLengthBytes>(data, 4));
    if (!length) {
        Refuse(kHandOverTooLarge);
        return;
    }
    const qsizetype total = kLengthBytes + static_cast<qsizetype>(*length);
    bytes_ += socket_->read(total - bytes_.size());
    if (bytes_.size() < total) {
        return;
    }
    const auto* payload = reinterpret_cast<const uint8_t*>(bytes_.constData()) + kLengthBytes;
    handOver_ = DecodeHandOverPayload({payload, *length});
    bytes_.clear();
    // The confirmation may only follow the answer: bytes behind the message are a client
    // that does not speak this exchange.
    if (!handOver_ || socket_->bytesAvailable() > 0) {
        Drop();
        return;
    }
    if (socket_->state() != QLocalSocket::ConnectedState) {
        Drop();  // the sender gave up before the answer: it is not served
        return;
    }
    if (!HandOverWithinLimits(*handOver_)) {
        Refuse(kHandOverTooLarge);
        return;
    }
    if (!queue_.Reserve(*handOver_)) {
        Refuse(kHandOverBusy);
        return;
    }
    reserved_ = true;
    timeout_.start(confirmationTimeout_);
    state_ = State::kConfirmation;
    socket_->write(&kHandOverAccepted, 1);
    socket_->flush();
    if (socket_->state() != QLocalSocket::ConnectedState) {
        Drop();
    }
}

void HandOverConnection::ReadConfirmation() {
    char confirmation = 0;
    if (socket_->read(&confirmation, 1) != 1) {
        return;
    }
    if (confirmation != kHandOverConfirmation || socket_->bytesAvailable() > 0) {
        Drop();
        return;
    }
    state_ = State::kDone;
    timeout_.stop();
    reserved_ = false;
    queue_.Push(std::move(*handOver_));
    handOver_.reset();
    socket_->disconnectFromServer();
}

void HandOverConnection::Refuse(char answer) {
    state_ = State::kDone;
    timeout_.stop();
    socket_->write(&answer, 1);
    socket_->flush();
    socket_->disconnectFromServer();
}

void HandOverConnection::OnTimeout() {
    // The confirmation may wait in the socket behind a busy interface thread: what the client
    // sent before now is taken, and only a client that sent nothing is dropped. A client that
    // sends after the drop finds the connection closed and reports that nothing was done.
    if (state_ == State::kConfirmation) {
        socket_->waitForReadyRead(0);
        Read();
    }
    if (state_ != State::kDone) {
        Drop();
    }
}

void HandOverConnection::Drop() {
    state_ = State::kDone;
    timeout_.stop();
    socket_->abort();
    socket_->deleteLater();
}
