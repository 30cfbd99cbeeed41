#pragma once
// A networked component: synchronised variables the server changes and every client
// receives, commands its owner sends to the server and remote calls the server sends to
// every client. A full state carries every variable in declaration order; a change carries
// a 64-bit mask of the changed variables (bit 0 for the first) and then those variables in
// order. Changes go out at most once per sendInterval, always before a remote call of the
// same object, on the reliable ordered channel.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/net/net_buffer.h"
#include "engine/net/net_messages.h"

namespace engine {

class NetworkBehaviour;
class NetworkIdentity;

class SyncVarBase {
public:
    virtual ~SyncVarBase() = default;
    virtual void Write(NetWriter& w) const = 0;
    // Reads the value; runs the change hook when asked to.
    virtual void Read(NetReader& r, bool runHook) = 0;
};

template <class T>
class SyncVar : public SyncVarBase {
public:
    using Hook = std::function<void(const T&)>;
    explicit SyncVar(NetworkBehaviour* owner, T initial = T{}, Hook hook = {});

    const T& get() const { return value_; }
    operator const T&() const { return value_; }
    // On the server: a changed value is sent to every client. Elsewhere: a local value only.
    void Set(const T& value);
    // Changes only what later full states carry (clients that join from now on); no change
    // message goes out. For values the clients present already keep up to date themselves.
    void SetForNewcomers(const T& value) { value_ = value; }
    // Longest text accepted from the network (strings only).
    void SetMaxBytes(size_t bytes) { maxBytes_ = bytes; }

    void Write(NetWriter& w) const override { w.Write(value_); }
    void Read(NetReader& r, bool runHook) override {
        T v{};
        if constexpr (std::is_same_v<T, std::string>)
            v = r.String(maxBytes_);
        else
            r.Read(v);
        if (r.failed()) return;
        value_ = std::move(v);
        if (runHook && hook_) hook_(value_);
    }

private:
    NetworkBehaviour* owner_;
    uint64_t bit_;
    T value_;
    Hook hook_;
    size_t maxBytes_ = NetReader::kDefaultMaxString;
};

class NetworkBehaviour : public Component {
public:
    static constexpr size_t kMaxVariables = 64;

    NetworkIdentity* identity() const;
    uint32_t netId() const;
    bool isServer() const;
    bool isClient() const;
    bool isLocalPlayer() const;
    bool hasAuthority() const;

    // Seconds between two change messages of this component.
    float sendInterval = 0.1f;

    // Runs once the object has its identity number and role, before any Start of the object.
    virtual void OnStartNetwork() {}

    // --- the network manager's side ---
    uint64_t dirtyMask() const { return dirty_; }
    void ClearDirty() { dirty_ = 0; }
    float lastSendTime = -1e9f;
    void WriteFullState(NetWriter& w) const;
    void ReadFullState(NetReader& r);  // no hooks
    void WriteDelta(NetWriter& w, uint64_t mask) const;
    void ReadDelta(NetReader& r);  // mask, then values; runs hooks; fails on unknown bits
    // False when there is no command or remote call of that number.
    bool HandleCommand(uint8_t index, NetReader& args, uint32_t sender);
    bool HandleRpc(uint8_t index, NetReader& args);
    net::Channel CommandChannel(uint8_t index) const;
    const std::string& CommandName(uint8_t index) const;
    size_t variableCount() const { return vars_.size(); }

    // --- SyncVar's side ---
    uint64_t Register(SyncVarBase* var);
    void MarkDirty(uint64_t bit) { dirty_ |= bit; }

protected:
    using CommandHandler = std::function<void(NetReader& args, uint32_t sender)>;
    using RpcHandler = std::function<void(NetReader& args)>;
    // Numbers follow the order of registration, the same on every instance.
    uint8_t RegisterCommand(std::string name, net::Channel channel, CommandHandler handler);
    uint8_t RegisterRpc(std::string name, RpcHandler handler);

    // Owner only: a command raised anywhere else is dropped here with a warning.
    template <class... A>
    void SendCommand(uint8_t index, const A&... args) {
        NetWriter w;
        (w.Write(args), ...);
        SendCommandBytes(index, w.Take());
    }
    // Server only: to every client, the owner's included.
    template <class... A>
    void SendRpc(uint8_t index, const A&... args) {
        NetWriter w;
        (w.Write(args), ...);
        SendRpcBytes(index, w.Take());
    }
    // A command that breaks the rules: counted, logged once per kind and sender.
    void RejectCommand(uint32_t sender, const std::string& reason);

private:
    void SendCommandBytes(uint8_t index, std::vector<uint8_t> args);
    void SendRpcBytes(uint8_t index, std::vector<uint8_t> args);
    struct Command {
        std::string name;
        net::Channel channel;
        CommandHandler handler;
    };
    struct Rpc {
        std::string name;
        RpcHandler handler;
    };
    std::vector<SyncVarBase*> vars_;
    std::vector<Command> commands_;
    std::vector<Rpc> rpcs_;
    uint64_t dirty_ = 0;
};

template <class T>
SyncVar<T>::SyncVar(NetworkBehaviour* owner, T initial, Hook hook)
    : owner_(owner), bit_(owner->Register(this)), value_(std::move(initial)), hook_(std::move(hook)) {}

template <class T>
void SyncVar<T>::Set(const T& value) {
    if (value_ == value) return;
    value_ = value;
    if (owner_->isServer()) owner_->MarkDirty(bit_);
}

}  // namespace engine
