/*
 * Reads the two server hosts from command line flags into static settings and builds the server
 * list from them. The settings are shared by the whole program, so flags must be applied before
 * BuiltInList is called to have an effect on its result.
 */
#include "game/online/game_server_settings.h"

#include <string_view>

#include "game/online/server_list.h"

namespace game {

std::vector<std::string> GameServerSettings::ApplyCommandLine(const std::vector<std::string>& extra) {
    std::vector<std::string> refused;
    for (const std::string& flag : extra) {
        const size_t eq = flag.find('=');
        const std::string_view name = std::string_view(flag).substr(0, eq);
        std::string* host = name == "usa-server" ? &usaHost : name == "eu-server" ? &euHost : nullptr;
        // Flags with other names are skipped without a refusal line. If a host flag is repeated,
        // the last valid value wins.
        if (!host) continue;
        const std::string value = flag.substr(eq + 1);
        if (!ServerList::IsHost(value)) {
            refused.push_back("--" + std::string(name) + ": a host name or address, not " + value);
            continue;
        }
        *host = value;
    }
    return refused;
}

void GameServerSettings::Reset() {
    usaHost = kDefaultUsaHost;
    euHost = kDefaultEuHost;
}

std::string GameServerSettings::BuiltInList() {
    return ServerList::BuiltIn(usaHost, euHost);
}

}  // namespace game
