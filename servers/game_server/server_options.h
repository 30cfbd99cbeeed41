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
    // The web service's directory: listed when a name is given.
    std::string name;
    std::string directoryUrl = "https://127.0.0.1:8443";
    std::string publicAddress;       // empty: the bind address, unless that is 0.0.0.0
    std::string directoryTokenFile;  // empty: the checkout's local token
    std::string caFile;              // empty: the checkout's local certificate
    bool help = false;
};

struct ServerOptionsResult {
    ServerOptions options;
    std::string error;
};

ServerOptionsResult ParseServerOptions(int argc, const char* const* argv);
std::string ServerUsage();

}  // namespace game
