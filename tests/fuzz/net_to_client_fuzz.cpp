// What a client reads from its server, and the synchronised state it applies: any bytes give
// nothing or a message that writes back to the bytes read, and a state or change of any bytes
// leaves the variables readable and within their bounds.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/net/net_messages.h"
#include "engine/net/network_behaviour.h"
#include "fuzz_check.h"

using namespace engine;
using namespace engine::net;

namespace {
class AllKinds : public NetworkBehaviour {
public:
    AllKinds() { text.SetMaxBytes(64); }
    SyncVar<Vector3> position{this};
    SyncVar<float> speed{this};
    SyncVar<Quaternion> rotation{this};
    SyncVar<std::string> text{this, "", [this](const std::string&) { ++hooks; }};
    SyncVar<int32_t> strength{this};
    int hooks = 0;
};

void Apply(std::span<const uint8_t> bytes, bool delta) {
    AllKinds target;
    NetReader r(bytes);
    if (delta)
        target.ReadDelta(r);
    else
        target.ReadFullState(r);
    FuzzCheck(target.text.get().size() <= 64, "a text within its bound");
    FuzzCheck(target.hooks <= 1, "a hook at most once per change");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> input(data, data + size);
    // The raw bytes as a component's state and as its change, too.
    Apply(input, false);
    Apply(input, true);
    std::optional<ClientMessage> m = ReadToClient(input);
    if (!m) return 0;
    std::vector<uint8_t> again;
    switch (m->kind) {
        case Kind::Welcome:
            again = Encode(std::get<Welcome>(m->message));
            break;
        case Kind::Refusal:
            again = Encode(std::get<Refusal>(m->message));
            break;
        case Kind::Spawn: {
            const auto& s = std::get<Spawn>(m->message);
            FuzzCheck(s.states.size() <= kMaxComponents, "components within their bound");
            for (const auto& state : s.states) Apply(state, false);
            again = Encode(s);
            break;
        }
        case Kind::Despawn:
            again = Encode(std::get<Despawn>(m->message));
            break;
        case Kind::Delta:
            Apply(std::get<ComponentMessage>(m->message).payload, true);
            again = EncodeDelta(std::get<ComponentMessage>(m->message));
            break;
        case Kind::Rpc:
            again = EncodeRpc(std::get<ComponentMessage>(m->message));
            break;
        default:
            FuzzCheck(false, "only known kinds are read");
    }
    FuzzCheck(again == input, "a message writes back to its bytes");
    return 0;
}
