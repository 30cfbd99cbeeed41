/*
 * Parses the address of the opponent service into the static settings that the connecting code
 * reads.
 */
#include "game/online/opponent_settings.h"

#include <charconv>

namespace game::opponents {

std::vector<std::string> OpponentSettings::ApplyCommandLine(const std::vector<std::string>& extra) {
    std::vector<std::string> refused;
    constexpr std::string_view kFlag = "opponents=";
    for (const std::string& flag : extra) {
        if (flag.rfind(kFlag, 0) != 0) continue;
        const std::string value = flag.substr(kFlag.size());
        // Splits at the last colon: "myhost:27000" gives colon 6, host "myhost" and port 27000.
        const size_t colon = value.rfind(':');
        int p = 0;
        const char* end = value.data() + value.size();
        auto parsed = colon == std::string::npos
                          ? std::from_chars_result{nullptr, std::errc::invalid_argument}
                          : std::from_chars(value.data() + colon + 1, end, p);
        // The number must reach the end of the value, so "myhost:80x" is refused, as are an empty
        // host and port 0. A refused value leaves the earlier settings in place, and of several
        // good ones the last wins.
        if (colon == 0 || colon == std::string::npos || parsed.ec != std::errc() || parsed.ptr != end ||
            p < 1 || p > 65535) {
            refused.push_back("--opponents: HOST:PORT, not " + value);
            continue;
        }
        host = value.substr(0, colon);
        port = p;
        fromCommandLine = true;
    }
    return refused;
}

void OpponentSettings::Reset() {
    host = "127.0.0.1";
    port = 26950;
    fromCommandLine = false;
}

}  // namespace game::opponents
