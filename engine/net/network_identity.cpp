/*
 * Lists an object's networked components and shows its identity in the inspector.
 */
#include "engine/net/network_identity.h"

#include "engine/net/network_behaviour.h"

namespace engine {

// A component's position here is its number in messages, so both ends need the same order.
std::vector<NetworkBehaviour*> NetworkIdentity::Behaviours() const {
    std::vector<NetworkBehaviour*> out;
    for (const auto& c : gameObject()->components())
        if (auto* b = dynamic_cast<NetworkBehaviour*>(c.get())) out.push_back(b);
    return out;
}

void NetworkIdentity::Inspect(Inspector& out) const {
    Component::Inspect(out);
    out.Field("netId", static_cast<int>(netId_));
    out.Field("isServer", isServer_);
    out.Field("isClient", isClient_);
    out.Field("isLocalPlayer", isLocalPlayer_);
}

}  // namespace engine
