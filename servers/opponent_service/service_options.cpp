/*
 * Turns the command line into ServiceOptions, starting from the header's defaults and replacing
 * only what is given. Parse takes the words as pairs of name and value, with help as the one
 * option that stands alone. Number converts and bounds the numeric values, and the first wrong
 * argument ends the parse with a reason.
 */
#include "servers/opponent_service/service_options.h"

#include <charconv>
#include <cmath>

namespace servers {

namespace {
// Leaves out untouched on failure. T is deduced from out, min and max together, so the limits must
// have the field's exact type: 0.1 and 86400.0 for a double, whole numbers for an int.
template <class T>
bool Number(const std::string& text, T& out, T min, T max) {
    T value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "50x" reads as 50 and is refused
    // because the end was not reached. The range test is written as a negation so that "nan",
    // which fails every comparison, is refused too.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !(value >= min && value <= max)) return false;
    out = value;
    return true;
}
}  // namespace

const char* ServiceOptions::Usage() {
    // The defaults in this text are typed by hand and must follow those in the header.
    return "usage: blockbrawl-opponents [options]\n"
           "  --port P                 TCP port (default 26950; 0 picks a free one)\n"
           "  --bind ADDRESS           address to listen on (default 0.0.0.0)\n"
           "  --db URL                 sqlite:PATH or postgresql://... (default sqlite:<data folder>/opponents.sqlite3)\n"
           "  --assets DIR             the block catalogue's assets (default the game's)\n"
           "  --max-connections N      connections served at once (default 1000)\n"
           "  --idle-seconds S         a connection silent this long is closed (default 60)\n"
           "  --max-packets-per-second N  a client sending more is disconnected (default 50)\n"
           "  --db-workers N           database connections, each on its own thread (default 4)\n"
           "  --memory-mb N            MiB of vehicles kept ready to answer (default 256); the others\n"
           "                           are read from the database when asked for\n"
           "  --report FILE            on exit, write the counts as JSON\n"
           "  --help                   this text\n"
           "SIGTERM or SIGINT: answers what has arrived, then stops.\n";
}

std::optional<ServiceOptions> ServiceOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ServiceOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Tested before the check for a following word, since help may come last. Parsing goes on
        // afterwards, so a later bad argument still gives an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            // These names repeat those in the chain below; a new option belongs in both, or
            // leaving out its value is reported as an unknown argument.
            error = a == "--port" || a == "--db" || a == "--assets" || a == "--report" || a == "--bind" ||
                            a == "--max-connections" || a == "--idle-seconds" || a == "--max-packets-per-second" ||
                            a == "--db-workers" || a == "--memory-mb"
                        ? a + " needs a value"
                        : "unknown argument: " + a;
            return std::nullopt;
        }
        // The next word is the value whatever it looks like, even if it starts with dashes. When
        // an option is repeated, the last value stands.
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--port")
            ok = Number(v, o.port, 0, 65535);
        else if (a == "--bind")
            o.bind = v;
        else if (a == "--db")
            o.db = v;
        else if (a == "--assets")
            o.assets = v;
        else if (a == "--report")
            o.report = v;
        else if (a == "--max-connections")
            ok = Number(v, o.maxConnections, 1, 1'000'000);
        else if (a == "--idle-seconds")
            ok = Number(v, o.idleSeconds, 0.1, 86400.0);
        else if (a == "--max-packets-per-second")
            ok = Number(v, o.maxPacketsPerSecond, 1, 10'000'000);
        else if (a == "--db-workers")
            ok = Number(v, o.databaseWorkers, 1, 64);
        else if (a == "--memory-mb")
            ok = Number(v, o.memoryMegabytes, 0, 1 << 20);
        else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
        if (!ok) {
            error = a + ": out of range or not a number: " + v;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace servers
