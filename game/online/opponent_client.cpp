/*
 * Ties a TCP client to the packet handlers and the listener of one service connection.
 * ConnectToServer fills the handler table and sets the socket callbacks, Poll lets the socket
 * deliver, and Dispatch reads the packet id and calls the matching handler. Disconnect reports
 * through the main-thread queue, so that report may run after the client is gone; alive_ guards
 * against this.
 */
#include "game/online/opponent_client.h"

#include "engine/core/log.h"
#include "engine/net/tcp_client.h"
#include "game/online/opponent_client_handle.h"
#include "game/online/opponent_protocol.h"
#include "game/online/opponent_thread_manager.h"

namespace game::opponents {

namespace {
engine::TcpSettings ConnectionSettings() {
    engine::TcpSettings s;
    s.connectTimeout = Client::kConnectTimeout;
    s.readBufferSize = Client::kDataBufferSize;
    s.maxPacketSize = ProtocolLimits::kMaxFrameBody;
    return s;
}
}  // namespace

Client::Client(ServiceListener& listener) : listener_(listener) {}

// The flag is cleared first, so a disconnect report still in the queue no longer reaches the
// listener.
Client::~Client() {
    *alive_ = false;
    if (tcp_) tcp_->Close();
}

void Client::ConnectToServer(const std::string& address, int port) {
    ip_ = address;
    port_ = port;
    packetHandlers_ = {{static_cast<int32_t>(ServerPackets::authorization), &ClientHandle::Authorization},
                       {static_cast<int32_t>(ServerPackets::statusVehicle), &ClientHandle::VehicleStatus},
                       {static_cast<int32_t>(ServerPackets::setPvpVehicle), &ClientHandle::SetPvpVehicle},
                       {static_cast<int32_t>(ServerPackets::message), &ClientHandle::Message}};
    engine::Log::Info("Initialized packets.");
    // One TCP client for the connection's whole life: a handler may reconnect from inside Poll.
    if (!tcp_) tcp_ = std::make_unique<engine::TcpClient>(ConnectionSettings());
    tcp_->onPacket = [this](std::vector<uint8_t>& body) { Dispatch(body); };
    // A failed attempt is silent: the pvp scene notices through its own time-out.
    tcp_->onConnectFailed = [this](const std::string& error) {
        connectFailed_ = true;
        engine::Log::Info("opponent service: no connection: " + error);
    };
    tcp_->onSendFailed = [](const std::string& error) {
        engine::Log::Warning("Ошибка отправки данных при использование TCP: " + error);
    };
    tcp_->onDisconnected = [this](const std::string&) { Disconnect(); };
    // Cleared before Connect, so a failure reported during that call is not overwritten.
    connectFailed_ = false;
    tcp_->Connect(ip_, port_);
    isConnected_ = true;
}

void Client::Disconnect() {
    // Reached from the caller and from the socket's own callback; the flag is cleared before
    // Close, so one connection queues a single report.
    if (!isConnected_) return;
    isConnected_ = false;
    if (tcp_) tcp_->Close();
    std::weak_ptr<bool> alive = alive_;
    // The queued function takes the listener's address and a weak flag instead of this, which may
    // no longer exist when it runs.
    ServiceListener* listener = &listener_;
    ThreadManager::ExecuteOnMainThread([alive, listener] {
        if (auto a = alive.lock(); a && *a) listener->ConnectionConfirmation(status::kDisconnected);
    });
}

void Client::Poll() {
    if (tcp_) tcp_->Poll();
}

bool Client::socketOpen() const {
    return tcp_ && tcp_->connected();
}

void Client::SendData(const Packet& packet) {
    if (!tcp_) return;
    tcp_->Send(packet.ToArray());
}

void Client::Dispatch(std::span<const uint8_t> body) {
    Packet packet(body);
    // Reading the id moves the packet on, so the handler starts at the first field after it.
    auto id = packet.ReadInt();
    if (!id) {
        engine::Log::Warning("opponent service: " + packet.error());
        return;
    }
    auto handler = packetHandlers_.find(*id);
    // A packet with an unregistered id is dropped without a log line.
    if (handler != packetHandlers_.end()) handler->second(*this, packet);
    packet.Dispose();
}

}  // namespace game::opponents
