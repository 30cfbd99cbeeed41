// The client side of the real-time battle host: its commands out, and what the server sends in.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/network_identity.h"
#include "engine/net/network_manager.h"

namespace engine {

// The component number is the behaviour's place in the identity's list, so the third one goes out
// as 2. ClientMessage resolves Delta and Rpc messages by the same numbering, so both ends must
// list an object's behaviours in the same order.
void NetworkManager::SendCommand(NetworkBehaviour& behaviour, uint8_t index, std::vector<uint8_t> args) {
    NetworkIdentity* id = behaviour.identity();
    // Commands are dropped silently before the Welcome and after a disconnect, which sets server_
    // back to 0.
    if (!id || !transport_ || !server_ || !welcomed_) return;
    std::vector<NetworkBehaviour*> behaviours = id->Behaviours();
    auto at = std::find(behaviours.begin(), behaviours.end(), &behaviour);
    net::ComponentMessage m;
    m.netId = id->netId();
    m.component = static_cast<uint8_t>(at - behaviours.begin());
    m.index = index;
    m.payload = std::move(args);
    transport_->Send(server_, behaviour.CommandChannel(index), net::EncodeCommand(m));
}

void NetworkManager::ClientEvent(NetEvent& e) {
    switch (e.type) {
        case NetEvent::Type::Connected:
            server_ = e.peer;
            // The Hello goes out at once, and SendCommand stays mute until the Welcome has
            // answered it.
            transport_->Send(server_, net::Channel::Reliable,
                             net::Encode(net::Hello{protocolVersion, gameVersion}));
            break;
        case NetEvent::Type::Disconnected:
            // A client has one peer: this is the server, also when it never answered.
            if (!server_) {
                Log::Warning("no answer from the server");
            } else {
                // A Refusal message that came before the disconnect has filled refusal_, so the
                // log can give the server's reason.
                Log::Info(refusal_.empty() ? "disconnected from the server" : "disconnected: " + refusal_);
            }
            server_ = 0;
            disconnected_ = true;
            break;
        case NetEvent::Type::Received: {
            std::optional<net::ClientMessage> m = net::ReadToClient(e.data);
            if (!m) {
                Log::Warning("an unreadable message from the server: ignored");
                break;
            }
            // Messages that follow the Welcome are kept in arrival order during the scene load,
            // because a Spawn handled now would put its object into the scene being left.
            if (waitingForScene_)
                held_.push_back(std::move(*m));
            else
                ClientMessage(*m);
            break;
        }
    }
}

void NetworkManager::ClientMessage(net::ClientMessage& m) {
    switch (m.kind) {
        case net::Kind::Welcome:
            welcomed_ = true;
            connection_ = std::get<net::Welcome>(m.message).connection;
            Log::Info("joined the server as connection " + std::to_string(connection_));
            // The load is only requested here, hence the flag that makes ClientEvent hold what
            // comes next. With no scene named, or the right one already active, messages are
            // handled straight away.
            if (!onlineScene.empty() && world_.activeScene().name() != onlineScene) {
                world_.RequestSceneLoad(onlineScene);
                waitingForScene_ = true;
            }
            break;
        case net::Kind::Refusal:
            refusal_ = std::get<net::Refusal>(m.message).reason;
            Log::Warning("the server says: " + refusal_);
            break;
        case net::Kind::Spawn:
            ClientSpawn(std::get<net::Spawn>(m.message));
            break;
        case net::Kind::Despawn: {
            const uint32_t netId = std::get<net::Despawn>(m.message).netId;
            if (NetworkIdentity* id = Find(netId)) world_.Destroy(id->gameObject());
            // The entry goes even when the object itself is already gone; erasing an id that is
            // not in the map does nothing.
            objects_.erase(netId);
            break;
        }
        case net::Kind::Delta:
        case net::Kind::Rpc: {
            auto& c = std::get<net::ComponentMessage>(m.message);
            NetworkIdentity* id = Find(c.netId);
            std::vector<NetworkBehaviour*> behaviours =
                id ? id->Behaviours() : std::vector<NetworkBehaviour*>{};
            // An unknown object yields an empty list, so this one test catches it as well as a
            // number past the end: with two behaviours, 0 and 1 pass and 2 is ignored.
            if (c.component >= behaviours.size()) {
                Log::Warning("a message for an unknown object from the server: ignored");
                break;
            }
            NetReader r(c.payload);
            bool known = true;
            if (m.kind == net::Kind::Delta)
                behaviours[c.component]->ReadDelta(r);
            else
                known = behaviours[c.component]->HandleRpc(c.index, r);
            if (!known || r.failed()) Log::Warning("an unreadable message from the server: ignored");
            break;
        }
        default:
            break;
    }
}

// Builds the local copy of a server object in a fixed order: identity fields, then states, then
// start hooks, then the entry in objects_.
void NetworkManager::ClientSpawn(net::Spawn& s) {
    if (Find(s.netId)) {
        Log::Warning("object " + std::to_string(s.netId) + " sent twice: ignored");
        return;
    }
    std::shared_ptr<Template> tpl = Resources::Load(playerTemplate);
    GameObject* obj = tpl ? Instantiate(*tpl) : nullptr;
    NetworkIdentity* id = obj ? obj->GetComponent<NetworkIdentity>() : nullptr;
    if (!id) {
        // An instance without an identity could not be reached by later messages, so it must not
        // stay in the world.
        if (obj) world_.Destroy(obj);
        Log::Error("no player template " + playerTemplate + " to show object " + std::to_string(s.netId));
        return;
    }
    // Set before any state is read, so that behaviours already see their id and role in
    // ReadFullState and OnStartNetwork.
    id->manager_ = this;
    id->netId_ = s.netId;
    id->isClient_ = true;
    id->isLocalPlayer_ = s.owned;
    std::vector<NetworkBehaviour*> behaviours = id->Behaviours();
    if (s.states.size() != behaviours.size())
        Log::Warning("object " + std::to_string(s.netId) + ": states do not match");
    // States match behaviours by position, up to the shorter list: with three behaviours and two
    // states, the third keeps its template values.
    for (size_t i = 0; i < behaviours.size() && i < s.states.size(); ++i) {
        NetReader r(s.states[i]);
        behaviours[i]->ReadFullState(r);
        if (r.failed()) Log::Warning("object " + std::to_string(s.netId) + ": an unreadable state");
    }
    // A separate loop, so each hook runs after every received state of the object has been read,
    // its siblings' included.
    for (NetworkBehaviour* b : behaviours) b->OnStartNetwork();
    objects_[s.netId] = id;
}

}  // namespace engine
