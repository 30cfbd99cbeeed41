#pragma once
// UDP transport of the real-time battles: one ENet host, server or client, with ENet's CRC32
// checksum on (so a damaged or foreign datagram is dropped before anything reads it). Peers
// are plain connection numbers; nothing of ENet shows outside this pair of files.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/net/net_messages.h"

namespace engine {

struct NetEvent {
    enum class Type { Connected, Received, Disconnected };
    Type type = Type::Received;
    uint32_t peer = 0;
    net::Channel channel = net::Channel::Reliable;
    std::vector<uint8_t> data;
};

class NetTransport {
public:
    ~NetTransport();
    NetTransport(const NetTransport&) = delete;
    NetTransport& operator=(const NetTransport&) = delete;

    // A server on bindAddress:port (port 0 picks a free one) with room for `peers` peers.
    static std::unique_ptr<NetTransport> Listen(const std::string& bindAddress, uint16_t port, size_t peers,
                                                std::string& error);
    // A client that starts connecting to host:port; the Connected event says it got there.
    static std::unique_ptr<NetTransport> Connect(const std::string& host, uint16_t port, std::string& error);

    // Everything that arrived since the last call, without waiting.
    void Poll(std::vector<NetEvent>& out);
    void Send(uint32_t peer, net::Channel channel, std::span<const uint8_t> bytes);
    // Disconnects once what was queued for the peer went out.
    void DisconnectLater(uint32_t peer);
    void DisconnectNow(uint32_t peer);
    // Sends queued packets now.
    void Flush();

    uint16_t port() const { return port_; }
    uint64_t bytesSent() const { return bytesSent_; }
    uint64_t bytesReceived() const { return bytesReceived_; }
    // A peer's address as text ("127.0.0.1:53211"), for log lines.
    std::string AddressOf(uint32_t peer) const;

private:
    struct Impl;
    explicit NetTransport(std::unique_ptr<Impl> impl);
    void CountTraffic();
    std::unique_ptr<Impl> impl_;
    uint16_t port_ = 0;
    uint64_t bytesSent_ = 0;
    uint64_t bytesReceived_ = 0;
};

}  // namespace engine
