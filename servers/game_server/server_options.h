#pragma once
// Command line of the game server.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct ServerOptions {
    std::string bind = "0.0.0.0";
    uint16_t port = 7777;
    int maxPlayers = 16;
    std::string gameVersion = BB_VERSION;  // the version clients need at least
    std::optional<double> seconds;         // stop after this long (wall clock)
    std::string report;
    bool help = false;
};

struct ServerOptionsResult {
    ServerOptions options;
    std::string error;
};

ServerOptionsResult ParseServerOptions(int argc, const char* const* argv);
std::string ServerUsage();

}  // namespace game
