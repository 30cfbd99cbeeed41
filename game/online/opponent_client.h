#pragma once
// One connection to the opponent service over the engine's TCP client: the service's greeting
// gives the client identifier that every outgoing packet carries; received packets are
// dispatched on the main thread, in arrival order, to the handlers ConnectToServer registers,
// which deliver to the connection's listener.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game/online/opponent_packet.h"

namespace engine {
class TcpClient;
}

namespace game::opponents {

// Who hears what the service says on one connection.
class ServiceListener {
public:
    virtual ~ServiceListener() = default;
    virtual void ConnectionConfirmation(const std::string& msg) = 0;
    virtual void SetPvpVehicle(int32_t strength, const std::string& vehicleData,
                               const std::string& nameUser) = 0;
};

class Client {
public:
    static constexpr int kDataBufferSize = 4096;  // bytes per read
    static constexpr double kConnectTimeout = 5;  // seconds; the pvp scene gives up after 5 too
    using PacketHandler = void (*)(Client&, Packet&);

    explicit Client(ServiceListener& listener);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Starts over with a new socket; connected at once as far as isConnected says.
    void ConnectToServer(const std::string& address, int port);
    // Closes the socket and reports "Disconnected" to the listener on the main thread.
    void Disconnect();
    // Main thread, once a frame: runs what the socket received.
    void Poll();
    // Sends the packet's bytes (WriteLength done) without waiting; quietly nothing unconnected.
    void SendData(const Packet& packet);

    void SetIp(std::string ip) { ip_ = std::move(ip); }
    void SetPort(int port) { port_ = port; }
    const std::string& ip() const { return ip_; }
    int port() const { return port_; }
    int32_t myId() const { return myId_; }
    void SetMyId(int32_t id) { myId_ = id; }
    bool isConnected() const { return isConnected_; }
    // The last attempt to connect came to nothing (isConnected stays set until Disconnect).
    bool connectFailed() const { return connectFailed_; }
    bool socketOpen() const;
    ServiceListener& listener() { return listener_; }

    // Runs one received packet (its bytes after the length) as the main thread does.
    void Dispatch(std::span<const uint8_t> body);

private:
    ServiceListener& listener_;
    std::unique_ptr<engine::TcpClient> tcp_;
    std::map<int32_t, PacketHandler> packetHandlers_;
    std::string ip_ = "127.0.0.1";
    int port_ = 26950;
    int32_t myId_ = 0;
    bool isConnected_ = false;
    bool connectFailed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // queued reports check it
};

}  // namespace game::opponents
