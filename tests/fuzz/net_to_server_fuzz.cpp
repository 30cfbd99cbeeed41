// What a game server reads from a peer: the handshake and commands. Any bytes give either
// nothing or a message that writes back to exactly the bytes read.
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/net/net_messages.h"
#include "fuzz_check.h"

using namespace engine::net;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> input(data, data + size);
    std::optional<ToServer> m = ReadToServer(input);
    if (!m) return 0;
    if (auto* hello = std::get_if<Hello>(&*m)) {
        FuzzCheck(hello->gameVersion.size() <= kMaxVersionBytes, "a game version within its bound");
        FuzzCheck(Encode(*hello) == input, "a handshake writes back to its bytes");
    } else {
        const auto& c = std::get<ComponentMessage>(*m);
        FuzzCheck(c.component < kMaxComponents, "a component number within its bound");
        FuzzCheck(EncodeCommand(c) == input, "a command writes back to its bytes");
    }
    return 0;
}
