/*
 * Wraps one ENet host, set up by Listen or Connect, and turns its events into plain NetEvent
 * values. Peers are known to callers by numbers that Adopt hands out; the number sits both in the
 * map used for sending and in the ENet peer itself, so events can be traced back to it. Poll
 * drives the host and reports arrivals, while Send only queues. Poll and Flush both move ENet's
 * traffic counters into the totals.
 */
#include "engine/net/net_transport.h"

#include <enet/enet.h>

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
// Time ENet waits for an acknowledgement before it gives a peer up (ms).
constexpr enet_uint32 kPeerTimeoutMs = 5000;

// The result is kept, so a failed start is reported to later callers too and not tried again.
bool InitializeOnce() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = enet_initialize() == 0;
        if (ok) std::atexit(enet_deinitialize);
    });
    return ok;
}

// The number is stored in the pointer's own bits, not behind it. A null pointer reads as 0, so 0
// means no number and numbering starts at 1.
uint32_t PeerNumber(const ENetPeer* peer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data));
}
}  // namespace

struct NetTransport::Impl {
    ENetHost* host = nullptr;
    std::unordered_map<uint32_t, ENetPeer*> peers;
    uint32_t nextPeer = 1;

    // Destroying the host tells the peers nothing; those not disconnected beforehand notice only
    // by timeout.
    ~Impl() {
        if (host) enet_host_destroy(host);
    }
    ENetPeer* Find(uint32_t peer) const {
        auto it = peers.find(peer);
        return it == peers.end() ? nullptr : it->second;
    }
    uint32_t Adopt(ENetPeer* peer) {
        const uint32_t n = nextPeer++;
        peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(n));
        peers[n] = peer;
        // Zero keeps ENet's default retry limit. With minimum and maximum equal, silence ends the
        // peer at 5000 ms however many retries were made.
        enet_peer_timeout(peer, 0, kPeerTimeoutMs, kPeerTimeoutMs);
        return n;
    }
};

NetTransport::NetTransport(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NetTransport::~NetTransport() = default;

std::unique_ptr<NetTransport> NetTransport::Listen(const std::string& bindAddress, uint16_t port,
                                                   size_t peers, std::string& error) {
    if (!InitializeOnce()) {
        error = "the network library could not start";
        return nullptr;
    }
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, bindAddress.c_str()) != 0) {
        error = "not an address: " + bindAddress;
        return nullptr;
    }
    address.port = port;
    auto impl = std::make_unique<Impl>();
    impl->host = enet_host_create(&address, peers, net::kChannelCount, 0, 0);
    if (!impl->host) {
        error = "cannot listen on " + bindAddress + ":" + std::to_string(port);
        return nullptr;
    }
    // Both ends must set the same checksum, or each drops the other's datagrams.
    impl->host->checksum = enet_crc32;
    // The limit works in both directions: ENet also refuses to send a larger packet.
    impl->host->maximumPacketSize = net::kMaxMessageBytes;
    ENetAddress bound{};
    // With port 0 the system picks the port, so the real one is read back from the socket.
    enet_socket_get_address(impl->host->socket, &bound);
    std::unique_ptr<NetTransport> t(new NetTransport(std::move(impl)));
    t->port_ = bound.port;
    return t;
}

std::unique_ptr<NetTransport> NetTransport::Connect(const std::string& host, uint16_t port,
                                                    std::string& error) {
    if (!InitializeOnce()) {
        error = "the network library could not start";
        return nullptr;
    }
    ENetAddress address{};
    // Accepts names as well as numeric addresses, so it can block on a name lookup.
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        error = "unknown host: " + host;
        return nullptr;
    }
    address.port = port;
    auto impl = std::make_unique<Impl>();
    impl->host = enet_host_create(nullptr, 1, net::kChannelCount, 0, 0);
    if (!impl->host) {
        error = "cannot open a socket";
        return nullptr;
    }
    impl->host->checksum = enet_crc32;
    impl->host->maximumPacketSize = net::kMaxMessageBytes;
    ENetPeer* peer = enet_host_connect(impl->host, &address, net::kChannelCount, 0);
    if (!peer) {
        error = "cannot start a connection to " + host;
        return nullptr;
    }
    // The server gets its number, 1, before the connection stands, so a failed attempt also yields
    // a Disconnected event with a peer number.
    impl->Adopt(peer);
    std::unique_ptr<NetTransport> t(new NetTransport(std::move(impl)));
    t->port_ = port;
    return t;
}

void NetTransport::CountTraffic() {
    // ENet's counters are 32 bits wide and would wrap; adding them to 64-bit totals and zeroing
    // them avoids that and counts nothing twice.
    bytesSent_ += impl_->host->totalSentData;
    bytesReceived_ += impl_->host->totalReceivedData;
    impl_->host->totalSentData = 0;
    impl_->host->totalReceivedData = 0;
}

void NetTransport::Poll(std::vector<NetEvent>& out) {
    ENetEvent e;
    while (enet_host_service(impl_->host, &e, 0) > 0) {
        NetEvent ev;
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT:
                ev.type = NetEvent::Type::Connected;
                // A peer this side dialled already has its number; an incoming one gets it here.
                ev.peer = e.peer->data ? PeerNumber(e.peer) : impl_->Adopt(e.peer);
                out.push_back(std::move(ev));
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                ev.type = NetEvent::Type::Received;
                ev.peer = PeerNumber(e.peer);
                ev.channel = e.channelID == 1 ? net::Channel::Unreliable : net::Channel::Reliable;
                ev.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
                // ENet hands the packet over with the event, so it is freed once its bytes are
                // copied.
                enet_packet_destroy(e.packet);
                out.push_back(std::move(ev));
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                ev.type = NetEvent::Type::Disconnected;
                ev.peer = PeerNumber(e.peer);
                impl_->peers.erase(ev.peer);
                // ENet reuses peer slots, and a number left here would pass to the next connection
                // in the slot.
                e.peer->data = nullptr;
                if (ev.peer != 0) out.push_back(std::move(ev));
                break;
            default:
                break;
        }
    }
    CountTraffic();
}

void NetTransport::Send(uint32_t peer, net::Channel channel, std::span<const uint8_t> bytes) {
    ENetPeer* p = impl_->Find(peer);
    if (!p) return;
    const bool reliable = channel == net::Channel::Reliable;
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet owns the packet only if the send succeeds. It fails for a peer that is still connecting
    // or already disconnecting, and the message is then dropped.
    if (enet_peer_send(p, static_cast<enet_uint8>(channel), packet) != 0) enet_packet_destroy(packet);
}

void NetTransport::DisconnectLater(uint32_t peer) {
    if (ENetPeer* p = impl_->Find(peer)) enet_peer_disconnect_later(p, 0);
}

// ENet raises no disconnect event for this, so the number is forgotten here and the caller must
// clean up its own records.
void NetTransport::DisconnectNow(uint32_t peer) {
    ENetPeer* p = impl_->Find(peer);
    if (!p) return;
    enet_peer_disconnect_now(p, 0);
    p->data = nullptr;
    impl_->peers.erase(peer);
}

void NetTransport::Flush() {
    enet_host_flush(impl_->host);
    CountTraffic();
}

std::string NetTransport::AddressOf(uint32_t peer) const {
    ENetPeer* p = impl_->Find(peer);
    if (!p) return "?";
    char ip[64] = "?";
    enet_address_get_host_ip(&p->address, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(p->address.port);
}

}  // namespace engine
