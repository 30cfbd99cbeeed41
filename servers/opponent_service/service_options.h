#pragma once
// The opponent service's command line.
#include <optional>
#include <string>
#include <vector>

namespace servers {

struct ServiceOptions {
    int port = 26950;
    std::string bind = "0.0.0.0";
    std::string db;      // empty: sqlite:<data folder>/opponents.sqlite3
    std::string assets;  // empty: the game's assets
    std::string report;  // written on exit
    int maxConnections = 1000;
    double idleSeconds = 60;
    int maxPacketsPerSecond = 50;  // sustained; twice as many may come in one burst
    int databaseWorkers = 4;       // threads with a database connection each
    int memoryMegabytes = 256;     // answer frames kept ready; the rest are read per request
    bool help = false;

    // Nothing and the reason when an argument is unknown or out of range.
    static std::optional<ServiceOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace servers
