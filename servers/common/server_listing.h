#pragma once
// What a game server may put into the directory. The list the games read separates records
// with "~" and fields with "|", so a name carrying either (or a line break) would forge
// records; such names are refused, never cleaned up.
#include <string_view>

namespace servers {

struct ServerListing {
    static constexpr size_t kMaxNameBytes = 40;
    static constexpr size_t kMaxHostBytes = 253;
    static constexpr int kMaxPlayers = 1000;

    // 1 to kMaxNameBytes bytes of valid UTF-8 without "|", "~" or control characters.
    static bool IsListableName(std::string_view name);
    // A host name or an IPv4/IPv6 address: letters, digits, ".", "-" and ":" only.
    static bool IsListableHost(std::string_view host);
};

}  // namespace servers
