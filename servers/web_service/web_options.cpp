/*
 * Turns the argument list into a WebOptions, or into one message saying what is wrong with it.
 * Parse starts from the struct's defaults, walks the arguments once from left to right and stops
 * at the first bad one. Numbers go through Number, which checks the whole text and the range, and
 * the opponents' address goes through SplitHostPort. File paths and the database URL are taken as
 * given, without a look at the disk.
 */
#include "servers/web_service/web_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "servers/common/server_listing.h"

namespace servers {

namespace {
// Reads the whole text as one number from min to max, both included. "80x" stops at the x and is
// refused, as are an empty text and "+80", whose sign from_chars does not read. out changes only
// on success.
template <class T>
bool Number(const std::string& text, T& out, T min, T max) {
    T value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // Negated "inside the range" rather than "below or above it": "nan" parses as a double and
    // fails both comparisons, so this form refuses it.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !(value >= min && value <= max))
        return false;
    out = value;
    return true;
}
}  // namespace

const char* WebOptions::Usage() {
    return "usage: blockbrawl-web [options]\n"
           "  --port P                HTTPS port (default 8443; 0 picks a free one)\n"
           "  --bind ADDRESS          address to listen on (default 0.0.0.0)\n"
           "  --db URL                sqlite:PATH or postgresql://... (default sqlite:<data "
           "folder>/web.sqlite3)\n"
           "  --cert FILE --key FILE  certificate and key in PEM (default build/local-services/localhost.*)\n"
           "  --directory-token FILE  the token game servers must send (default "
           "build/local-services/directory.token)\n"
           "  --opponents HOST:PORT   the opponent service the games are sent to (default 127.0.0.1:26950)\n"
           "  --campaigns FILE        cross-promotion campaigns, JSON (default none: no banner)\n"
           "  --threads N             connections served at once (default 64)\n"
           "  --db-connections N      database connections (default 8)\n"
           "  --drop-out-seconds S    a game server silent this long leaves the list (default 30)\n"
           "  --help                  this text\n"
           "HTTPS only. SIGTERM or SIGINT: finishes the requests in hand, then stops.\n";
}

bool WebOptions::SplitHostPort(const std::string& text, std::string& host, int& port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    host = text.substr(0, colon);
    return ServerListing::IsListableHost(host) && Number(text.substr(colon + 1), port, 1, 65535);
}

// An option given twice keeps its last value. --help does not end the walk, so a bad argument
// after it still fails.
std::optional<WebOptions> WebOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    WebOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        // A new option with a value needs its name here and a branch below; with only one of the
        // two it is refused as unknown.
        static const char* kValued[] = {"--port",
                                        "--bind",
                                        "--db",
                                        "--cert",
                                        "--key",
                                        "--directory-token",
                                        "--opponents",
                                        "--campaigns",
                                        "--threads",
                                        "--db-connections",
                                        "--drop-out-seconds"};
        if (std::find(std::begin(kValued), std::end(kValued), a) == std::end(kValued)) {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like: "--port --help" tries to read
        // "--help" as a port and fails.
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--port")
            ok = Number(v, o.port, 0, 65535);
        else if (a == "--bind")
            o.bind = v;
        else if (a == "--db")
            o.db = v;
        else if (a == "--cert")
            o.cert = v;
        else if (a == "--key")
            o.key = v;
        else if (a == "--directory-token")
            o.directoryToken = v;
        else if (a == "--opponents") {
            std::string host;
            int port = 0;
            ok = SplitHostPort(v, host, port);
            if (ok) o.opponents = v;
        } else if (a == "--campaigns")
            o.campaigns = v;
        else if (a == "--threads")
            ok = Number(v, o.threads, 1, 1024);
        else if (a == "--db-connections")
            ok = Number(v, o.databaseConnections, 1, 256);
        else if (a == "--drop-out-seconds")
            ok = Number(v, o.dropOutSeconds, 1.0, 86400.0);
        else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
        if (!ok) {
            error = a + ": out of range or not valid: " + v;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace servers
