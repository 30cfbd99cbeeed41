/*
 * Reads a server list from text, supplies a built-in list in the same form, and decides whether a
 * player may join a server. Records are separated by '~' and their fields by '|': name, address,
 * port, players, maximum players and version, in that order. Parse drops a record that fails a
 * check and goes on with the next, and Judge works on the records that passed.
 */
#include "game/online/server_list.h"

#include <charconv>

#include "game/online/game_version.h"

namespace game {

namespace {

// Keeps empty parts, so "a||b" gives three and a closing separator gives an empty last one. The
// parts are views into the text and live no longer than it does.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(by, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

bool WholeNumber(std::string_view text, int least, int most, int& out) {
    if (text.empty() || text.size() > 10) return false;
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Digits followed by anything else are refused, as "80x" is. On failure out keeps its old
    // value.
    if (ec != std::errc() || end != text.data() + text.size() || n < least || n > most) return false;
    out = n;
    return true;
}

bool HasControlCharacters(std::string_view text) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets names with UTF-8 letters through.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

}  // namespace

// Letters, digits, '.', '-' and ':' (IPv6).
bool ServerList::IsHost(std::string_view text) {
    if (text.empty() || text.size() > kMaxAddressBytes) return false;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == ':';
        if (!ok) return false;
    }
    return true;
}

// The hosts go in as they are given; they are checked when Parse reads the text.
std::string ServerList::BuiltIn(std::string_view usaHost, std::string_view euHost) {
    const std::string usa(usaHost), eu(euHost);
    return "USA Server 1|" + usa + "|23|3|15|1.7|12.12 07:40~" + "EU Server 1|" + eu +
           "|23|8|15|1.7|12.12 07:41~" + "USA Server 2|" + usa + "|24|7|15|1.7|12.12 07:41~" +
           "EU Server 2|" + eu + "|24|7|15|1.7|12.12 07:41~";
}

std::vector<ServerRecord> ServerList::Parse(std::string_view text) {
    std::vector<ServerRecord> list;
    if (text.size() > kMaxTextBytes) text = text.substr(0, kMaxTextBytes);
    for (std::string_view line : Split(text, '~')) {
        // Counts accepted records, so refused ones don't use up the limit.
        if (list.size() >= kMaxRecords) break;
        // A list file may put every record on a line of its own.
        while (!line.empty() && (line.front() == '\n' || line.front() == '\r')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        const std::vector<std::string_view> f = Split(line, '|');
        if (f.size() < kLeastFields || f[0].empty()) continue;
        ServerRecord r;
        int port = 0;
        // The counts are written into r while the checks still run; a refusal further on drops r
        // as a whole.
        if (f[0].size() > kMaxNameBytes || HasControlCharacters(f[0]) || !IsHost(f[1]) ||
            !WholeNumber(f[2], 1, 65535, port) || !WholeNumber(f[3], 0, kMaxPlayerCount, r.players) ||
            !WholeNumber(f[4], 0, kMaxPlayerCount, r.maxPlayers) || !GameVersion::Number(f[5]))
            continue;
        r.name = std::string(f[0]);
        r.address = std::string(f[1]);
        r.port = static_cast<uint16_t>(port);
        r.version = std::string(f[5]);
        list.push_back(std::move(r));
    }
    return list;
}

ServerVerdict ServerList::Judge(const ServerRecord& server, std::string_view gameVersion,
                                bool zeroMaxIsOpen) {
    // The version comes first, so a full server with an unsuitable version asks for the update.
    // After that, 3 of 15 players is Join and 15 of 15 is Full; 0 of 0 is Join when zeroMaxIsOpen
    // is set and Full otherwise.
    if (!GameVersion::MayJoin(gameVersion, server.version)) return ServerVerdict::Update;
    if (server.players < server.maxPlayers || (server.maxPlayers == 0 && zeroMaxIsOpen))
        return ServerVerdict::Join;
    return ServerVerdict::Full;
}

}  // namespace game
