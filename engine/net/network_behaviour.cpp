/*
 * Links a networked component to the identity on its object and, through that, to the manager.
 * Synchronised variables, commands and remote calls are each kept in registration order, and that
 * position is what goes over the wire, as a mask bit or an index. Incoming data is applied to the
 * variables or passed to a handler; outgoing calls are checked for role here before the manager
 * sends them.
 */
#include "engine/net/network_behaviour.h"

#include "engine/core/log.h"
#include "engine/net/network_identity.h"
#include "engine/net/network_manager.h"

namespace engine {

// Looked up on each call and null on an object without an identity, in which case the queries
// below answer 0 or false.
NetworkIdentity* NetworkBehaviour::identity() const {
    return GetComponent<NetworkIdentity>();
}

uint32_t NetworkBehaviour::netId() const {
    NetworkIdentity* id = identity();
    return id ? id->netId() : 0;
}
bool NetworkBehaviour::isServer() const {
    NetworkIdentity* id = identity();
    return id && id->isServer();
}
bool NetworkBehaviour::isClient() const {
    NetworkIdentity* id = identity();
    return id && id->isClient();
}
bool NetworkBehaviour::isLocalPlayer() const {
    NetworkIdentity* id = identity();
    return id && id->isLocalPlayer();
}
bool NetworkBehaviour::hasAuthority() const {
    NetworkIdentity* id = identity();
    return id && id->hasAuthority();
}

// Keeps a bare pointer, so the variable must live as long as the component. The third variable
// gets 1 << 2 = 4. One past the limit gets 0: it is in no message, and marking it dirty has no
// effect.
uint64_t NetworkBehaviour::Register(SyncVarBase* var) {
    if (vars_.size() >= kMaxVariables) {
        Log::Error("a networked component has more than 64 synchronised variables");
        return 0;
    }
    vars_.push_back(var);
    return uint64_t{1} << (vars_.size() - 1);
}

// No count or names are written, so both ends must register the same variables in the same order.
void NetworkBehaviour::WriteFullState(NetWriter& w) const {
    for (const SyncVarBase* v : vars_) v->Write(w);
}

void NetworkBehaviour::ReadFullState(NetReader& r) {
    for (SyncVarBase* v : vars_) v->Read(r, false);
}

void NetworkBehaviour::WriteDelta(NetWriter& w, uint64_t mask) const {
    w.U64(mask);
    for (size_t i = 0; i < vars_.size(); ++i)
        if (mask & (uint64_t{1} << i)) vars_[i]->Write(w);
}

void NetworkBehaviour::ReadDelta(NetReader& r) {
    const uint64_t mask = r.U64();
    // With three variables the known bits are 8 - 1 = 7, so a mask of 8 fails before any value
    // changes. 64 variables need their own case because shifting a 64-bit value by 64 is
    // undefined.
    const uint64_t known = vars_.size() >= 64 ? ~uint64_t{0} : (uint64_t{1} << vars_.size()) - 1;
    if (r.failed() || (mask & ~known)) {
        r.Fail();
        return;
    }
    // If a value turns out unreadable, the variables before it keep their new values and their
    // hooks have run.
    for (size_t i = 0; i < vars_.size() && !r.failed(); ++i)
        if (mask & (uint64_t{1} << i)) vars_[i]->Read(r, true);
}

uint8_t NetworkBehaviour::RegisterCommand(std::string name, net::Channel channel, CommandHandler handler) {
    commands_.push_back({std::move(name), channel, std::move(handler)});
    return static_cast<uint8_t>(commands_.size() - 1);
}

uint8_t NetworkBehaviour::RegisterRpc(std::string name, RpcHandler handler) {
    rpcs_.push_back({std::move(name), std::move(handler)});
    return static_cast<uint8_t>(rpcs_.size() - 1);
}

// The caller checks the reader only after the handler returns, so a handler must test for failed
// arguments itself before acting on them.
bool NetworkBehaviour::HandleCommand(uint8_t index, NetReader& args, uint32_t sender) {
    if (index >= commands_.size()) return false;
    commands_[index].handler(args, sender);
    return true;
}

bool NetworkBehaviour::HandleRpc(uint8_t index, NetReader& args) {
    if (index >= rpcs_.size()) return false;
    rpcs_[index].handler(args);
    return true;
}

net::Channel NetworkBehaviour::CommandChannel(uint8_t index) const {
    // An unknown number counts as Reliable; on that channel it gets as far as HandleCommand, which
    // returns false.
    return index < commands_.size() ? commands_[index].channel : net::Channel::Reliable;
}

const std::string& NetworkBehaviour::CommandName(uint8_t index) const {
    static const std::string unknown = "?";
    return index < commands_.size() ? commands_[index].name : unknown;
}

void NetworkBehaviour::SendCommandBytes(uint8_t index, std::vector<uint8_t> args) {
    // The manager is null once it has stopped, so late calls end in the warning below.
    NetworkManager* manager = identity() ? identity()->manager() : nullptr;
    if (!hasAuthority() || !manager || !manager->isClient()) {
        Log::Warning("command " + CommandName(index) + " on an object this client does not own: dropped");
        return;
    }
    manager->SendCommand(*this, index, std::move(args));
}

void NetworkBehaviour::SendRpcBytes(uint8_t index, std::vector<uint8_t> args) {
    NetworkManager* manager = identity() ? identity()->manager() : nullptr;
    if (!isServer() || !manager || !manager->isServer()) {
        Log::Warning("remote call without an active server: dropped");
        return;
    }
    manager->SendRpc(*this, index, std::move(args));
}

void NetworkBehaviour::RejectCommand(uint32_t sender, const std::string& reason) {
    if (NetworkManager* manager = identity() ? identity()->manager() : nullptr)
        manager->Reject(sender, reason);
}

}  // namespace engine
