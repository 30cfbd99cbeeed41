#pragma once
// The game servers' list as the web service and the built-in list write it: records split by
// "~", seven fields split by "|" (name, address, port, players, maximum, required version,
// date). The text comes from outside, so every record is read with bounds and one that does
// not hold is skipped rather than shown half right.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ServerRecord {
    std::string name;
    std::string address;
    uint16_t port = 0;
    int players = 0;
    int maxPlayers = 0;
    std::string version;  // the game version the server requires, e.g. "1.7"
};

enum class ServerVerdict { Join, Update, Full };

struct ServerList {
    static constexpr size_t kMaxRecords = 100;
    static constexpr size_t kMaxTextBytes = 64 * 1024;
    static constexpr size_t kMaxNameBytes = 64;
    static constexpr size_t kMaxAddressBytes = 253;  // a DNS name's longest
    static constexpr int kMaxPlayerCount = 1000;
    static constexpr size_t kFields = 7;
    static constexpr size_t kLeastFields = 6;  // the date is not read

    // Shown when nothing better is known: four servers, each 15 at most, version 1.7, two on
    // the USA host and two on the EU host.
    static std::string BuiltIn(std::string_view usaHost, std::string_view euHost);

    // A host name or an IP address, as a record's address must be.
    static bool IsHost(std::string_view text);

    // At most kMaxRecords records, in the text's order. Skipped: an empty name (so a trailing
    // "~" adds nothing), fewer than six fields, a port outside 1-65535, a player count or
    // maximum that is not a whole number from 0 to kMaxPlayerCount, a version that is not
    // dotted digits, control characters, an over-long name or an address that is no host.
    // Text past kMaxTextBytes is not read.
    static std::vector<ServerRecord> Parse(std::string_view text);

    // Whether this game may join the server: Update when the server requires a newer game,
    // Full when it has no room (a maximum of 0 counts as room only when zeroMaxIsOpen).
    static ServerVerdict Judge(const ServerRecord& server, std::string_view gameVersion, bool zeroMaxIsOpen);
};

}  // namespace game
