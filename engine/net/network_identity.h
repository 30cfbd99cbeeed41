#pragma once
// Marks an object as networked: its identity number (the same on the server and every
// client), the connection that owns it, and what this instance is.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class NetworkBehaviour;
class NetworkManager;

class NetworkIdentity : public Component {
public:
    uint32_t netId() const { return netId_; }
    // The connection number of the owner (server side; 0 on clients).
    uint32_t ownerConnection() const { return ownerConnection_; }
    bool isServer() const { return isServer_; }
    bool isClient() const { return isClient_; }
    // This client owns the object (its player's own).
    bool isLocalPlayer() const { return isLocalPlayer_; }
    // This instance may send the object's commands: the owner.
    bool hasAuthority() const { return isLocalPlayer_; }
    // The host this instance belongs to (null once it stopped).
    NetworkManager* manager() const { return manager_; }

    // The networked components on this object, in the order the template adds them.
    std::vector<NetworkBehaviour*> Behaviours() const;

    void Inspect(Inspector& out) const override;
    std::string TypeName() const override { return "NetworkIdentity"; }

private:
    friend class NetworkManager;
    NetworkManager* manager_ = nullptr;
    uint32_t netId_ = 0;
    uint32_t ownerConnection_ = 0;
    bool isServer_ = false;
    bool isClient_ = false;
    bool isLocalPlayer_ = false;
};

}  // namespace engine
