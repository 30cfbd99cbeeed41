/*
 * Turns the command line into ServerOptions in a single pass, checking each value as it is read
 * and stopping at the first error. Defaults come from the struct, so an option not given leaves
 * its field alone. Rules that involve several options wait until the pass is over, because options
 * may come in any order. The result carries both options and error; after an error the options are
 * only partly filled, so callers must look at the error first.
 */
#include "servers/game_server/server_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/net/network_manager.h"
#include "game/online/game_version.h"
#include "servers/common/server_listing.h"

namespace game {

namespace {
// Accepts the text only if the number uses all of it: "80x" stops at the x and fails, as do an
// empty text, a leading space and a value too large for T. A failed call may still have written
// out, so callers parse into a local variable first.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

ServerOptionsResult ParseServerOptions(int argc, const char* const* argv) {
    ServerOptionsResult r;
    ServerOptions& o = r.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        std::string_view v;
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. Whatever comes next counts, even text starting with dashes. On failure the
        // error is set and the caller's break leaves the loop.
        auto value = [&] {
            if (i + 1 >= argc) {
                r.error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--port") {
            // Wider than the 16-bit port on purpose: 70000 is seen as such and refused, where a
            // direct conversion would wrap it to 4464.
            unsigned p = 0;
            if (!value()) break;
            if (!ParseNumber(v, p) || p > 65535) {
                r.error = "--port needs a port number (0 picks a free one)";
                break;
            }
            o.port = static_cast<uint16_t>(p);
        } else if (a == "--bind") {
            if (!value()) break;
            o.bind = v;
        } else if (a == "--max-players") {
            int n = 0;
            if (!value()) break;
            // The upper limit is the network manager's constant, but this message and the usage
            // text spell it out; a change has to reach all three.
            if (!ParseNumber(v, n) || n < 1 || n > engine::NetworkManager::kMaxPlayersLimit) {
                r.error = "--max-players needs a number from 1 to 1000";
                break;
            }
            o.maxPlayers = n;
        } else if (a == "--game-version") {
            if (!value()) break;
            // The number is only a check; the text is stored as typed.
            if (!GameVersion::Number(v)) {
                r.error = "--game-version needs dotted digits such as 1.7";
                break;
            }
            o.gameVersion = v;
        } else if (a == "--seconds") {
            if (!value()) break;
            // strtod needs a terminated string, which a string_view does not promise.
            const std::string text(v);
            char* end = nullptr;
            const double s = std::strtod(text.c_str(), &end);
            // Refuses text without a number, text with something left after it, and negatives.
            // strtod also reads "inf" and "nan" and turns 1e999 into infinity, hence the finite
            // test. 0 is accepted.
            if (end == text.c_str() || *end || !std::isfinite(s) || s < 0) {
                r.error = "--seconds needs a number";
                break;
            }
            o.seconds = s;
        } else if (a == "--report") {
            if (!value()) break;
            o.report = v;
        } else if (a == "--name") {
            if (!value()) break;
            if (!servers::ServerListing::IsListableName(v)) {
                r.error = "--name: 1 to 40 bytes of text without \"|\", \"~\" or control characters";
                break;
            }
            o.name = v;
        } else if (a == "--directory") {
            if (!value()) break;
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            if (v.rfind("https://", 0) != 0) {
                r.error = "--directory needs an https:// address";
                break;
            }
            o.directoryUrl = v;
        } else if (a == "--public-address") {
            if (!value()) break;
            if (!servers::ServerListing::IsListableHost(v)) {
                r.error = "--public-address needs a host name or an IP address";
                break;
            }
            o.publicAddress = v;
        } else if (a == "--directory-token") {
            if (!value()) break;
            o.directoryTokenFile = v;
        } else if (a == "--ca") {
            if (!value()) break;
            o.caFile = v;
        } else {
            r.error = "unknown argument: " + std::string(a);
            break;
        }
    }
    // A listed server needs an address that players can reach. The bind address serves when it
    // names one, but the two wildcard addresses mean every interface and cannot be connected to,
    // so they require --public-address.
    if (r.error.empty() && !o.name.empty() && o.publicAddress.empty()) {
        if (o.bind == "0.0.0.0" || o.bind == "::")
            r.error = "--name lists the server: --public-address names the address players connect to";
        else
            o.publicAddress = o.bind;
    }
    return r;
}

// The defaults shown here are plain text; keep them in step with ServerOptions.
std::string ServerUsage() {
    return "usage: blockbrawl-server [options]\n"
           "  --port P            UDP port to listen on (default 7777; 0 picks a free one)\n"
           "  --bind ADDRESS      address to listen on (default 0.0.0.0; 127.0.0.1 for this machine only)\n"
           "  --max-players N     players at once, 1 to 1000 (default 16); more are refused with a message\n"
           "  --game-version V    the game version clients need at least (default this build's)\n"
           "  --seconds S         stop after S seconds\n"
           "  --report FILE       write a JSON summary when the server stops (by --seconds or SIGTERM)\n"
           "  --name NAME         list the server under this name in the web service's directory\n"
           "  --directory URL     the web service (default https://127.0.0.1:8443)\n"
           "  --public-address H  the address players connect to, as listed (default the --bind address)\n"
           "  --directory-token F the directory's token (default build/local-services/directory.token)\n"
           "  --ca FILE           certificate trusted for the directory besides the system's\n"
           "                      (default build/local-services/localhost.crt); never unverified\n"
           "  --help              this text\n"
           "Runs the real-time battle scene \"netScene\" headless. SIGTERM or SIGINT stop it cleanly.\n";
}

}  // namespace game
