/*
 * Turns version texts into numbers and compares them to decide whether a client may join, or to
 * word the refusal.
 */
#include "game/online/game_version.h"

namespace game {

namespace {
constexpr size_t kMaxDigits = 12;
}

std::optional<long long> GameVersion::Number(std::string_view version) {
    std::string digits;
    for (char c : version) {
        if (c == '.') continue;
        // The digit limit keeps the number within long long, so stoll below cannot overflow.
        if (c < '0' || c > '9' || digits.size() >= kMaxDigits) return std::nullopt;
        digits += c;
    }
    if (digits.empty()) return std::nullopt;
    long long n = std::stoll(digits);
    if (n < 100) n *= 10;
    return n;
}

bool GameVersion::MayJoin(std::string_view client, std::string_view required) {
    const auto c = Number(client), r = Number(required);
    // An unreadable version on either side refuses the client. For example, 1.7.1 reads as 171 and
    // passes a required 1.7, which reads as 170.
    return c && r && *c >= *r;
}

std::string GameVersion::Refusal(std::string_view client, std::string_view required) {
    if (MayJoin(client, required)) return {};
    // The client's text is shown only when it is a version: it comes from the peer.
    const std::string shown = Number(client) ? std::string(client) : std::string("unreadable");
    return "this server requires game version " + std::string(required) + " or newer (this game is " + shown +
           ")";
}

}  // namespace game
