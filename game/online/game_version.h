#pragma once
// Game versions as the server list compares them: every "." removed and the digits read as
// one number, a number below 100 taking a "0" digit (1.7 -> 170, 1.7.1 -> 171, 1.10 -> 110).
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct GameVersion {
    static std::optional<long long> Number(std::string_view version);
    // A client may join unless the server requires a newer version than the client's.
    static bool MayJoin(std::string_view client, std::string_view required);
    // The refusal a game server sends a client it turns away for its version, or empty.
    static std::string Refusal(std::string_view client, std::string_view required);
};

}  // namespace game
