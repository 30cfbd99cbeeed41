#pragma once
// The two game server hosts of the garage's built-in server list, the list shown when the web
// service cannot say which servers run. The operator sets them on the command line
// (--usa-server=HOST, --eu-server=HOST); a --servers FILE replaces the whole list instead.
#include <string>
#include <vector>

namespace game {

struct GameServerSettings {
    static constexpr const char* kDefaultUsaHost = "us.blockbrawl.example";
    static constexpr const char* kDefaultEuHost = "eu.blockbrawl.example";
    static inline std::string usaHost = kDefaultUsaHost;
    static inline std::string euHost = kDefaultEuHost;

    // Takes the flags above from the command line's extra flags; a value that is no host name
    // or address is refused (one line each) and the host stays as it was.
    static std::vector<std::string> ApplyCommandLine(const std::vector<std::string>& extra);
    static void Reset();

    // The built-in list with these hosts.
    static std::string BuiltInList();
};

}  // namespace game
