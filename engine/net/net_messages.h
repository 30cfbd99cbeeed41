#pragma once
// The messages of the real-time battle protocol and their one reader each. Every message is
// one ENet packet: a kind byte, then the fields below. Readers take any bytes and return
// nothing for a message that is short, too long, of another kind or has bytes left over.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/net/net_buffer.h"

namespace engine::net {

inline constexpr uint32_t kMagic = 0x4C4E4242;  // "BBNL"
inline constexpr uint32_t kProtocolVersion = 1;
inline constexpr size_t kMaxVersionBytes = 32;
inline constexpr size_t kMaxReasonBytes = 256;
inline constexpr size_t kMaxComponents = 16;
// Largest message either side accepts; a vehicle string of the longest kind fits.
inline constexpr size_t kMaxMessageBytes = 320 * 1024;

// ENet channels: one reliable ordered channel carries everything but the owner's placement.
enum class Channel : uint8_t { Reliable = 0, Unreliable = 1 };
inline constexpr size_t kChannelCount = 2;

enum class Kind : uint8_t {
    Hello = 1,     // client: who it is
    Command = 2,   // client: a command on an object it owns
    Welcome = 10,  // server: the handshake is accepted
    Refusal = 11,  // server: why the client is turned away or dropped (then it disconnects)
    Spawn = 12,    // server: an object with the full state of each networked component
    Despawn = 13,  // server: an object is gone
    Delta = 14,    // server: changed variables of one component
    Rpc = 15,      // server: a remote call on one component
};

struct Hello {
    uint32_t protocol = kProtocolVersion;
    std::string gameVersion;
};
struct Welcome {
    uint32_t connection = 0;
};
struct Refusal {
    std::string reason;
};
struct Spawn {
    uint32_t netId = 0;
    bool owned = false;                        // the receiving client owns it
    std::vector<std::vector<uint8_t>> states;  // full state per networked component, in order
};
struct Despawn {
    uint32_t netId = 0;
};
// A component's changed variables (mask and values), a command or a remote call.
struct ComponentMessage {
    uint32_t netId = 0;
    uint8_t component = 0;
    uint8_t index = 0;  // command or remote call number; 0 for a delta
    std::vector<uint8_t> payload;
};

using ToServer = std::variant<Hello, ComponentMessage>;
using ToClient = std::variant<Welcome, Refusal, Spawn, Despawn, ComponentMessage>;

std::vector<uint8_t> Encode(const Hello& m);
std::vector<uint8_t> EncodeCommand(const ComponentMessage& m);
std::vector<uint8_t> Encode(const Welcome& m);
std::vector<uint8_t> Encode(const Refusal& m);
std::vector<uint8_t> Encode(const Spawn& m);
std::vector<uint8_t> Encode(const Despawn& m);
std::vector<uint8_t> EncodeDelta(const ComponentMessage& m);
std::vector<uint8_t> EncodeRpc(const ComponentMessage& m);

// What a server reads from a peer.
std::optional<ToServer> ReadToServer(std::span<const uint8_t> bytes);
// What a client reads from its server; `kind` tells a delta from a remote call.
struct ClientMessage {
    Kind kind = Kind::Welcome;
    ToClient message;
};
std::optional<ClientMessage> ReadToClient(std::span<const uint8_t> bytes);

}  // namespace engine::net
