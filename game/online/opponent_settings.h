#pragma once
// Where the opponent service listens. Until the maker's web service hands out the address the
// operator sets it on the command line (--opponents=HOST:PORT) and tests set it directly.
#include <string>
#include <vector>

namespace game::opponents {

struct OpponentSettings {
    static inline std::string host = "127.0.0.1";
    static inline int port = 26950;
    // Set by --opponents=: the player's own choice, which the web service's answer leaves alone.
    static inline bool fromCommandLine = false;

    // Takes "opponents=HOST:PORT" from the command line's extra flags; returns one line per
    // refused value.
    static std::vector<std::string> ApplyCommandLine(const std::vector<std::string>& extra);
    static void Reset();
};

}  // namespace game::opponents
