#pragma once
// The real-time battle host, server or client. The server creates one networked object per
// player from the player template, owned by that player's connection, and sends every object
// to every client (late joiners included); when a player leaves, the object goes from every
// client. A peer counts as a player only after its handshake (protocol and game version);
// the peer slots beyond the player limit let a full server still send its refusal.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/net/net_messages.h"
#include "engine/net/net_transport.h"

namespace engine {

class NetworkBehaviour;
class NetworkIdentity;
class World;

struct NetServerSettings {
    std::string bindAddress = "0.0.0.0";
    uint16_t port = 7777;
    int maxPlayers = 16;
};

struct NetStats {
    uint64_t playersSeen = 0;
    uint64_t commandsRejected = 0;
    uint64_t clientsDisconnected = 0;  // dropped for breaking the rules
    uint64_t updatesSent = 0;          // change messages, one per client reached
    uint64_t changeBytesSent = 0;      // bytes of those change messages, as handed to the transport
    uint64_t bytesSent = 0;
    uint64_t bytesReceived = 0;
};

class NetworkManager : public WorldSystem {
public:
    static constexpr int kSparePeers = 8;             // room to refuse when full
    static constexpr double kHandshakeSeconds = 2.0;  // wall clock
    static constexpr int kRefusalsBeforeDrop = 50;    // broken commands a client may send
    static constexpr int kMaxPlayersLimit = 1000;

    explicit NetworkManager(World& world);
    ~NetworkManager() override;
    static NetworkManager* Current();

    // Scene the objects live in; a client loads it once welcomed.
    std::string onlineScene = "netScene";
    // Resources path of the template every player object is made from.
    std::string playerTemplate;
    // What a client says of itself in its handshake.
    std::string gameVersion;
    uint32_t protocolVersion = net::kProtocolVersion;
    // Server: the refusal for a client of that game version, or empty to let it in.
    std::function<std::string(const std::string& clientVersion)> judgeGameVersion;

    bool StartServer(const NetServerSettings& settings, std::string& error);
    bool StartClient(const std::string& host, uint16_t port, std::string& error);
    // The server tells every client why and lets them go; a client leaves.
    void Stop(const std::string& reason = "the server is shutting down");

    bool isServer() const { return mode_ == Mode::Server; }
    bool isClient() const { return mode_ == Mode::Client; }
    bool connected() const { return welcomed_ && !disconnected_; }  // client: joined and still there
    bool everConnected() const { return welcomed_; }
    bool disconnected() const { return disconnected_; }      // client: the connection ended
    const std::string& refusal() const { return refusal_; }  // client: the server's message
    uint32_t connection() const { return connection_; }      // client: its number at the server
    uint16_t port() const { return transport_ ? transport_->port() : 0; }
    int playerCount() const;
    NetStats stats() const;

    NetworkIdentity* Find(uint32_t netId) const;
    std::vector<NetworkIdentity*> Objects() const;

    // --- networked components ---
    void SendCommand(NetworkBehaviour& behaviour, uint8_t index, std::vector<uint8_t> args);
    void SendRpc(NetworkBehaviour& behaviour, uint8_t index, std::vector<uint8_t> args);
    void Reject(uint32_t connection, const std::string& reason);

    void BeforeFrame() override;
    void EndFrame() override;

private:
    enum class Mode { Off, Server, Client };
    struct Peer {
        uint32_t connection = 0;
        std::string address;
        bool player = false;
        bool leaving = false;
        std::chrono::steady_clock::time_point since;
        Weak<NetworkIdentity> object;
        int refusals = 0;
        std::set<std::string> loggedReasons;
    };

    void ServerEvent(NetEvent& e);
    void ServerMessage(Peer& peer, NetEvent& e);
    void Handshake(Peer& peer, const net::Hello& hello);
    void AddPlayer(Peer& peer);
    void RemovePlayer(Peer& peer);
    void Command(Peer& peer, const net::ComponentMessage& m, net::Channel channel);
    void Turn(Peer& peer, const std::string& reason);  // refuse and disconnect
    void DropTimedOutHandshakes();
    void SendChanges(bool all, NetworkIdentity* only);
    void Broadcast(const std::vector<uint8_t>& bytes);
    net::Spawn SpawnOf(NetworkIdentity& id, bool owned) const;

    void ClientEvent(NetEvent& e);
    void ClientMessage(net::ClientMessage& m);
    void ClientSpawn(net::Spawn& s);

    World& world_;
    Mode mode_ = Mode::Off;
    std::unique_ptr<NetTransport> transport_;
    NetServerSettings settings_;
    std::map<uint32_t, Peer> peers_;
    std::map<uint32_t, Weak<NetworkIdentity>> objects_;
    uint32_t nextNetId_ = 1;
    NetStats stats_;
    // client
    uint32_t server_ = 0;
    bool welcomed_ = false;
    bool disconnected_ = false;
    bool waitingForScene_ = false;
    std::deque<net::ClientMessage> held_;
    std::string refusal_;
    uint32_t connection_ = 0;
};

}  // namespace engine
