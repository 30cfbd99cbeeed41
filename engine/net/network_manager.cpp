/*
 * Runs the server or client end of a battle within a world. BeforeFrame polls the transport and
 * passes each event to the handler for the current role; EndFrame sends due variable changes and
 * flushes. On the server a peer must open with a handshake, then gets a player object, and its
 * later commands are checked for ownership, component and channel before a component handles them.
 * Peers are keyed by connection number and objects by netId. A peer being turned away stays
 * listed, marked as leaving, until its disconnect event arrives.
 */
#include "engine/net/network_manager.h"

#include <algorithm>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/network_identity.h"

namespace engine {

namespace {
// The manager constructed last; the destructor clears it only if it still points to the one being
// destroyed.
NetworkManager* current = nullptr;
// The longest Stop may hold up its caller while it waits for disconnects.
constexpr double kStopFlushSeconds = 0.5;

std::string Where(uint32_t connection) {
    return "connection " + std::to_string(connection);
}
}  // namespace

NetworkManager::NetworkManager(World& world) : world_(world) {
    world_.AddSystem(this);
    current = this;
}

NetworkManager::~NetworkManager() {
    if (mode_ != Mode::Off) Stop();
    world_.RemoveSystem(this);
    if (current == this) current = nullptr;
}

NetworkManager* NetworkManager::Current() {
    return current;
}

bool NetworkManager::StartServer(const NetServerSettings& settings, std::string& error) {
    if (settings.maxPlayers < 1 || settings.maxPlayers > kMaxPlayersLimit) {
        error = "the player limit must be 1 to " + std::to_string(kMaxPlayersLimit);
        return false;
    }
    // Checked before the socket opens, so a missing template fails here and not at the first join.
    if (!Resources::Load(playerTemplate)) {
        error = "no player template " + playerTemplate;
        return false;
    }
    // The spare slots let a client connect to a full server and be told so; without a free slot
    // ENet would not answer it at all.
    transport_ = NetTransport::Listen(settings.bindAddress, settings.port,
                                      static_cast<size_t>(settings.maxPlayers + kSparePeers), error);
    if (!transport_) return false;
    settings_ = settings;
    mode_ = Mode::Server;
    if (!onlineScene.empty() && world_.activeScene().name() != onlineScene) world_.LoadSceneNow(onlineScene);
    return true;
}

// True means only that the attempt has begun. The outcome arrives later as a Connected or
// Disconnected event.
bool NetworkManager::StartClient(const std::string& host, uint16_t port, std::string& error) {
    transport_ = NetTransport::Connect(host, port, error);
    if (!transport_) return false;
    mode_ = Mode::Client;
    return true;
}

void NetworkManager::Stop(const std::string& reason) {
    if (!transport_) return;
    if (isServer()) {
        const auto bytes = net::Encode(net::Refusal{reason});
        for (auto& [n, peer] : peers_) {
            // The reason must be queued before the disconnect, because ENet takes no more packets
            // for a peer once it is disconnecting.
            transport_->Send(n, net::Channel::Reliable, bytes);
            transport_->DisconnectLater(n);
        }
    } else if (server_) {
        transport_->DisconnectLater(server_);
    }
    // Let the goodbyes go out and be acknowledged, briefly.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStopFlushSeconds);
    std::vector<NetEvent> events;
    // Polling is also what makes ENet send and resend, so the goodbyes depend on this loop. With 5
    // ms pauses it turns at most about 100 times in 0.5 s, and it ends early once nobody is left.
    // Messages that arrive meanwhile are discarded.
    while (std::chrono::steady_clock::now() < until) {
        events.clear();
        transport_->Poll(events);
        for (auto& e : events)
            if (e.type == NetEvent::Type::Disconnected) {
                peers_.erase(e.peer);
                if (e.peer == server_) server_ = 0;
            }
        if (peers_.empty() && !server_) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Saved before the transport goes, since stats() reads the traffic from here once it is gone.
    stats_.bytesSent = transport_->bytesSent();
    stats_.bytesReceived = transport_->bytesReceived();
    transport_.reset();
    peers_.clear();
    // The objects can outlive the connection; without a manager, their commands and remote calls
    // are dropped with a warning.
    for (auto& [n, id] : objects_)
        if (NetworkIdentity* i = id.get()) i->manager_ = nullptr;
    mode_ = Mode::Off;
}

// Counts only peers past the handshake. A player being dropped still counts until its disconnect
// event.
int NetworkManager::playerCount() const {
    return static_cast<int>(
        std::count_if(peers_.begin(), peers_.end(), [](auto& p) { return p.second.player; }));
}

NetStats NetworkManager::stats() const {
    NetStats s = stats_;
    if (transport_) {
        s.bytesSent = transport_->bytesSent();
        s.bytesReceived = transport_->bytesReceived();
    }
    return s;
}

NetworkIdentity* NetworkManager::Find(uint32_t netId) const {
    auto it = objects_.find(netId);
    return it == objects_.end() ? nullptr : it->second.get();
}

std::vector<NetworkIdentity*> NetworkManager::Objects() const {
    std::vector<NetworkIdentity*> out;
    // An object marked for destruction can still be reachable, so it is filtered out here and is
    // neither spawned for newcomers nor updated.
    for (auto& [n, id] : objects_)
        if (NetworkIdentity* i = id.get(); i && !i->IsPendingDestroy()) out.push_back(i);
    return out;
}

void NetworkManager::BeforeFrame() {
    if (!transport_) return;
    std::vector<NetEvent> events;
    transport_->Poll(events);
    for (NetEvent& e : events) {
        if (isServer())
            ServerEvent(e);
        else
            ClientEvent(e);
        // A handler may stop the manager, which frees the transport; the remaining events are then
        // dropped.
        if (!transport_) return;
    }
    // Runs after the events, so a handshake that arrived in this poll still counts as in time.
    if (isServer()) DropTimedOutHandshakes();
    if (isClient() && waitingForScene_ && world_.activeScene().name() == onlineScene) {
        waitingForScene_ = false;
        // Replays the held messages in arrival order once the online scene is active. Each is
        // taken off the queue before it is handled, and the loop pauses if one of them starts
        // another wait for a scene.
        while (!held_.empty() && !waitingForScene_) {
            net::ClientMessage m = std::move(held_.front());
            held_.pop_front();
            ClientMessage(m);
        }
    }
}

void NetworkManager::EndFrame() {
    if (!transport_) return;
    if (isServer()) SendChanges(false, nullptr);
    // Sends this frame's packets now; otherwise they would wait for the next poll.
    transport_->Flush();
}

// --- server ------------------------------------------------------------------------------

void NetworkManager::ServerEvent(NetEvent& e) {
    switch (e.type) {
        case NetEvent::Type::Connected: {
            Peer& p = peers_[e.peer];
            p.connection = e.peer;
            p.address = transport_->AddressOf(e.peer);
            // Starts the clock that DropTimedOutHandshakes checks.
            p.since = std::chrono::steady_clock::now();
            Log::Info(Where(e.peer) + " from " + p.address);
            break;
        }
        case NetEvent::Type::Disconnected: {
            auto it = peers_.find(e.peer);
            if (it == peers_.end()) break;
            Log::Info(Where(e.peer) + " closed");
            // Must come before the erase, because it works on the peer's entry.
            RemovePlayer(it->second);
            peers_.erase(it);
            break;
        }
        case NetEvent::Type::Received: {
            auto it = peers_.find(e.peer);
            // A leaving peer's messages are ignored while its refusal is still on the way.
            if (it != peers_.end() && !it->second.leaving) ServerMessage(it->second, e);
            break;
        }
    }
}

void NetworkManager::ServerMessage(Peer& peer, NetEvent& e) {
    std::optional<net::ToServer> m = net::ReadToServer(e.data);
    if (!peer.player) {
        // The first message must be the handshake; anything else drops the peer at once.
        const net::Hello* hello = m ? std::get_if<net::Hello>(&*m) : nullptr;
        if (!hello) {
            Log::Warning(Where(peer.connection) + ": no handshake first; disconnected");
            // The number is copied because the erase destroys the entry that peer refers to.
            // DisconnectNow raises no event, so the entry has to go here.
            const uint32_t n = peer.connection;
            transport_->DisconnectNow(n);
            peers_.erase(n);
            return;
        }
        Handshake(peer, *hello);
        return;
    }
    // Once a peer is a player, a bad message only counts as a refusal; Reject drops the peer when
    // enough have added up.
    if (!m) {
        Reject(peer.connection, "unreadable message");
        return;
    }
    if (auto* c = std::get_if<net::ComponentMessage>(&*m))
        Command(peer, *c, e.channel);
    else
        Reject(peer.connection, "a second handshake");
}

void NetworkManager::Handshake(Peer& peer, const net::Hello& hello) {
    if (hello.protocol != net::kProtocolVersion) {
        Turn(peer, "protocol version " + std::to_string(hello.protocol) + " is not this server's (" +
                       std::to_string(net::kProtocolVersion) + ")");
        return;
    }
    if (judgeGameVersion) {
        // An empty answer accepts the version; other text is sent to the client as the reason.
        std::string refused = judgeGameVersion(hello.gameVersion);
        if (!refused.empty()) {
            Turn(peer, refused);
            return;
        }
    }
    // The newcomer is not counted yet: with a limit of 2 and two players in, 2 >= 2 turns the
    // third away.
    if (playerCount() >= settings_.maxPlayers) {
        Turn(peer, "the server is full (" + std::to_string(settings_.maxPlayers) + " players)");
        return;
    }
    AddPlayer(peer);
}

// Leaves the entry in place, so a caller's reference to the peer stays valid. The leaving mark
// keeps the peer out of message handling, broadcasts and the handshake timeout until its
// disconnect event removes it.
void NetworkManager::Turn(Peer& peer, const std::string& reason) {
    Log::Info("refused " + Where(peer.connection) + " (" + peer.address + "): " + reason);
    transport_->Send(peer.connection, net::Channel::Reliable, net::Encode(net::Refusal{reason}));
    transport_->DisconnectLater(peer.connection);
    peer.leaving = true;
}

void NetworkManager::AddPlayer(Peer& peer) {
    std::shared_ptr<Template> tpl = Resources::Load(playerTemplate);
    GameObject* obj = tpl ? Instantiate(*tpl) : nullptr;
    NetworkIdentity* id = obj ? obj->GetComponent<NetworkIdentity>() : nullptr;
    if (!id) {
        // A template without an identity still made an object, which must not stay in the world.
        if (obj) world_.Destroy(obj);
        Turn(peer, "the server cannot make a player object");
        return;
    }
    id->manager_ = this;
    id->netId_ = nextNetId_++;
    id->ownerConnection_ = peer.connection;
    id->isServer_ = true;
    // The identity fields are set first, so components can already ask for their number and role.
    // Values they set here are part of the full state sent below.
    for (NetworkBehaviour* b : id->Behaviours()) b->OnStartNetwork();
    peer.player = true;
    peer.object = id;
    objects_[id->netId_] = id;
    ++stats_.playersSeen;
    Log::Info(Where(peer.connection) + " joined as player of object " + std::to_string(id->netId_));

    // Pending changes of the others go out first, so the newcomer's full states are current.
    SendChanges(true, nullptr);
    // The newcomer learns its connection number, then gets a spawn for each live object, with only
    // its own marked as owned.
    transport_->Send(peer.connection, net::Channel::Reliable, net::Encode(net::Welcome{peer.connection}));
    for (NetworkIdentity* other : Objects())
        transport_->Send(peer.connection, net::Channel::Reliable, net::Encode(SpawnOf(*other, other == id)));
    // The other players get the new object as not owned, so one encoding serves them all.
    const auto spawn = net::Encode(SpawnOf(*id, false));
    for (auto& [n, p] : peers_)
        if (p.player && n != peer.connection) transport_->Send(n, net::Channel::Reliable, spawn);
}

void NetworkManager::RemovePlayer(Peer& peer) {
    if (!peer.player) return;
    // Cleared first, so a second call does nothing and the broadcast below skips the departing
    // peer.
    peer.player = false;
    NetworkIdentity* id = peer.object.get();
    if (!id) return;
    const uint32_t netId = id->netId();
    objects_.erase(netId);
    world_.Destroy(id->gameObject());
    Broadcast(net::Encode(net::Despawn{netId}));
}

net::Spawn NetworkManager::SpawnOf(NetworkIdentity& id, bool owned) const {
    net::Spawn s;
    s.netId = id.netId();
    s.owned = owned;
    // One buffer per component, in component order, so a state's position tells which component it
    // belongs to.
    for (NetworkBehaviour* b : id.Behaviours()) {
        NetWriter w;
        b->WriteFullState(w);
        s.states.push_back(w.Take());
    }
    return s;
}

void NetworkManager::DropTimedOutHandshakes() {
    const auto now = std::chrono::steady_clock::now();
    // Numbers are collected first because erasing from the map while looping over it would
    // invalidate the iterator. These peers have no player object to remove.
    std::vector<uint32_t> late;
    for (auto& [n, p] : peers_)
        if (!p.player && !p.leaving &&
            std::chrono::duration<double>(now - p.since).count() > kHandshakeSeconds)
            late.push_back(n);
    for (uint32_t n : late) {
        Log::Warning(Where(n) + ": no handshake within 2 s; disconnected");
        transport_->DisconnectNow(n);
        peers_.erase(n);
    }
}

// Each check relies on the one before: the object must exist, belong to the sender and have the
// component before the command number means anything. A failed check counts as a refusal.
void NetworkManager::Command(Peer& peer, const net::ComponentMessage& m, net::Channel channel) {
    NetworkIdentity* id = Find(m.netId);
    if (!id) {
        Reject(peer.connection, "a command on an unknown object");
        return;
    }
    if (id->ownerConnection() != peer.connection) {
        Reject(peer.connection, "a command on another player's object");
        return;
    }
    std::vector<NetworkBehaviour*> behaviours = id->Behaviours();
    if (m.component >= behaviours.size()) {
        Reject(peer.connection, "a command on an unknown component");
        return;
    }
    NetworkBehaviour& b = *behaviours[m.component];
    // An unknown number reports the reliable channel, so on the unreliable one it is refused here
    // under the name "?", and on the reliable one by HandleCommand below.
    if (b.CommandChannel(m.index) != channel) {
        Reject(peer.connection, "command " + b.CommandName(m.index) + " on the wrong channel");
        return;
    }
    NetReader args(m.payload);
    if (!b.HandleCommand(m.index, args, peer.connection)) {
        Reject(peer.connection, "an unknown command");
        return;
    }
    // Can only follow the handler, since that is what reads the arguments. Bytes left over are
    // refused as well; the refusal counts against the sender but does not undo what the handler
    // did.
    if (args.failed() || !args.atEnd())
        Reject(peer.connection, "command " + b.CommandName(m.index) + " unreadable");
}

void NetworkManager::Reject(uint32_t connection, const std::string& reason) {
    // Counted in the totals even if the connection has already gone.
    ++stats_.commandsRejected;
    auto it = peers_.find(connection);
    if (it == peers_.end()) return;
    Peer& peer = it->second;
    // Each distinct reason is logged once per connection, up to 32 of them, so a repeating client
    // cannot flood the log.
    if (peer.loggedReasons.size() < 32 && peer.loggedReasons.insert(reason).second)
        Log::Warning("refused from " + Where(connection) + ": " + reason);
    // The leaving test keeps a peer from being turned away and counted as disconnected twice.
    if (++peer.refusals >= kRefusalsBeforeDrop && !peer.leaving) {
        ++stats_.clientsDisconnected;
        Log::Warning(Where(connection) + " (" + peer.address + ") keeps breaking the rules; disconnected");
        Turn(peer, "too many refused commands");
    }
}

// With all set, the send interval is ignored; with only set, the pass covers that single object.
void NetworkManager::SendChanges(bool all, NetworkIdentity* only) {
    std::vector<uint32_t> players;
    for (auto& [n, p] : peers_)
        if (p.player && !p.leaving) players.push_back(n);
    auto sendOne = [&](NetworkIdentity& id) {
        std::vector<NetworkBehaviour*> behaviours = id.Behaviours();
        for (size_t i = 0; i < behaviours.size(); ++i) {
            NetworkBehaviour& b = *behaviours[i];
            if (!b.dirtyMask()) continue;
            // Changes made inside the interval gather in the mask. With 0.1 s and a last send at
            // 2.00, a change at 2.05 waits, and a frame at 2.12 sends it together with whatever
            // else changed since.
            if (!all && Time::time - b.lastSendTime < b.sendInterval) continue;
            net::ComponentMessage m;
            m.netId = id.netId();
            m.component = static_cast<uint8_t>(i);
            NetWriter w;
            b.WriteDelta(w, b.dirtyMask());
            m.payload = w.Take();
            // Cleared even when there are no players to send to; one who joins later gets the full
            // state anyway.
            b.ClearDirty();
            b.lastSendTime = Time::time;
            const auto bytes = net::EncodeDelta(m);
            for (uint32_t n : players) transport_->Send(n, net::Channel::Reliable, bytes);
            stats_.updatesSent += players.size();
            // Counts each copy: 20 bytes to three players add 60.
            stats_.changeBytesSent += bytes.size() * players.size();
        }
    };
    if (only) {
        sendOne(*only);
        return;
    }
    for (NetworkIdentity* id : Objects()) sendOne(*id);
}

// Peers that have not finished the handshake are skipped; they get full states when they join.
void NetworkManager::Broadcast(const std::vector<uint8_t>& bytes) {
    for (auto& [n, p] : peers_)
        if (p.player && !p.leaving) transport_->Send(n, net::Channel::Reliable, bytes);
}

void NetworkManager::SendRpc(NetworkBehaviour& behaviour, uint8_t index, std::vector<uint8_t> args) {
    NetworkIdentity* id = behaviour.identity();
    if (!id || !transport_) return;
    // The object's changes first: a call never overtakes the state it refers to.
    SendChanges(true, id);
    std::vector<NetworkBehaviour*> behaviours = id->Behaviours();
    // The position among the object's networked components is the component number, the same
    // numbering Command and SendChanges use.
    auto at = std::find(behaviours.begin(), behaviours.end(), &behaviour);
    net::ComponentMessage m;
    m.netId = id->netId();
    m.component = static_cast<uint8_t>(at - behaviours.begin());
    m.index = index;
    m.payload = std::move(args);
    Broadcast(net::EncodeRpc(m));
}

}  // namespace engine
