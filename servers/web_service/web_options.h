#pragma once
// The web service's command line.
#include <optional>
#include <string>
#include <vector>

namespace servers {

struct WebOptions {
    int port = 8443;
    std::string bind = "0.0.0.0";
    std::string db;    // empty: sqlite:<data folder>/web.sqlite3
    std::string cert;  // empty: the checkout's local certificate (scripts/setup makes it)
    std::string key;
    std::string directoryToken;                 // file; empty: the checkout's local token
    std::string opponents = "127.0.0.1:26950";  // what "getServerPvp" answers, as HOST:PORT
    std::string campaigns;                      // cross-promotion campaigns (JSON); empty: none
    int threads = 64;                           // connections served at once
    int databaseConnections = 8;
    double dropOutSeconds = 30;  // a game server silent this long leaves the list
    bool help = false;

    static std::optional<WebOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    // "HOST:PORT" split, the host listable and the port 1 to 65535.
    static bool SplitHostPort(const std::string& text, std::string& host, int& port);
};

}  // namespace servers
