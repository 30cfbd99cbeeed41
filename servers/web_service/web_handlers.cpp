/*
 * Routes each web request to the method that answers it, and holds the answers for the server list
 * and for heartbeats. Handle picks by HTTP method and path; the chosen method checks its fields,
 * borrows a store only if it needs one, and returns a WebReply. Refusals follow one pattern: 400
 * for bad fields, 403 for a wrong token, 503 when the database fails. A game server enters the
 * list through Heartbeat and is read back by ServerList as the text ListText builds.
 */
#include "servers/web_service/web_handlers.h"

#include <openssl/crypto.h>

#include <chrono>
#include <ctime>

#include "game/online/game_version.h"
#include "servers/common/server_listing.h"
#include "servers/web_service/form_fields.h"

namespace servers {

// Without a clock the system time is used; passing one lets the caller control every time the
// handlers see. The opponents' address is turned into its answer once, here: host "h" and port
// 7000 give "h|7000". If the option does not split, the answer keeps its initial value.
WebHandlers::WebHandlers(const WebOptions& options, StorePool& pool, Campaigns campaigns,
                         std::string directoryToken, Clock clock)
    : options_(options),
      pool_(pool),
      campaigns_(std::move(campaigns)),
      directoryToken_(std::move(directoryToken)),
      clock_(clock ? std::move(clock) : Clock(SystemSeconds)) {
    std::string host;
    int port = 0;
    if (WebOptions::SplitHostPort(options.opponents, host, port))
        opponentsAnswer_ = host + "|" + std::to_string(port);
}

int64_t WebHandlers::SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Heartbeats older than this second count as gone. With dropOutSeconds 30 and the clock at 1000 it
// is 970. The game list, the status page and Heartbeat share it, so they agree on which servers
// are live.
int64_t WebHandlers::staleBefore() const {
    return clock_() - static_cast<int64_t>(options_.dropOutSeconds);
}

WebReply WebHandlers::Handle(const WebRequest& request) {
    const std::string& p = request.path;
    if (request.method == "GET") {
        if (p == "/health") return WebReply::Text("ok");
        if (p == "/status") return Status();
        // Only the start of the path is matched here; Banner checks the rest and relies on this
        // match.
        if (p.rfind("/myAds/AdsBaner_", 0) == 0) return Banner(request);
        return WebReply::Refused(404, "no such page");
    }
    if (request.method != "POST") return WebReply::Refused(405, "method not allowed");
    // Stands before the size check, so the form limit does not apply to analytics bodies.
    if (p == "/analytics") return Analytics(request);
    if (request.body.size() > kMaxFormBytes) return WebReply::Refused(413, "form larger than 8 KiB");
    if (p == "/Torvanell/TorvanellBD.php") return ServerList(request);
    if (p == "/directory/heartbeat") return Heartbeat(request);
    if (p == "/myAds/sendClickAds.php") return Promotion(request);
    if (p == "/myScripts/GameInstal.php") return Reports(request);
    return WebReply::Refused(404, "no such form");
}

std::string WebHandlers::ListText(const std::vector<DirectoryEntry>& servers) const {
    // name|address|port|players|max|version|date~ ; the date is the last heartbeat (UTC).
    std::string out;
    // Each entry ends with "~", the last one too, and no servers give an empty text. Nothing is
    // escaped here: the format holds because Heartbeat refuses names containing "|" or "~".
    for (const DirectoryEntry& s : servers) {
        const std::time_t seen = static_cast<std::time_t>(s.lastSeen);
        std::tm utc{};
        // The _r form fills a local struct, where gmtime would share one between the request
        // threads.
        gmtime_r(&seen, &utc);
        char date[32];
        std::strftime(date, sizeof date, "%d.%m %H:%M", &utc);
        out += s.name + "|" + s.address + "|" + std::to_string(s.port) + "|" + std::to_string(s.players) +
               "|" + std::to_string(s.maxPlayers) + "|" + s.version + "|" + date + "~";
    }
    return out;
}

WebReply WebHandlers::ServerList(const WebRequest& request) {
    const auto command = FormFields::Text(request, "command", 32);
    // Answered from memory, so it works even when the database is down.
    if (command == "getServerPvp") return WebReply::Text(opponentsAnswer_);
    if (command != "getServersOnline") return WebReply::Refused(400, "unknown command");
    auto store = pool_.Borrow();
    if (!store) return WebReply::Refused(503, "database unavailable");
    bool failed = false;
    auto servers = store->LiveServers(staleBefore(), failed);
    if (failed) return WebReply::Refused(503, "database: " + store->lastError());
    return WebReply::Text(ListText(servers));
}

WebReply WebHandlers::Heartbeat(const WebRequest& request) {
    // Compared in constant time, so the answer's timing tells nothing about the token.
    const std::string& given = request.directoryToken;
    // The sizes must match first, because CRYPTO_memcmp reads given.size() bytes from both
    // buffers.
    if (given.size() != directoryToken_.size() ||
        CRYPTO_memcmp(given.data(), directoryToken_.data(), given.size()) != 0)
        return WebReply::Refused(403, "wrong directory token");
    // Filled field by field and stored only after the last check, so a refused heartbeat changes
    // nothing and takes no connection.
    DirectoryEntry e;
    // Names are checked on the raw form value: a control character must refuse, not vanish.
    if (request.form.count("name") != 1 || !ServerListing::IsListableName(request.form.find("name")->second))
        return WebReply::Refused(
            400, "name refused: 1 to 40 bytes of text without \"|\", \"~\" or control characters");
    e.name = request.form.find("name")->second;
    const auto address = FormFields::Text(request, "address", ServerListing::kMaxHostBytes);
    if (!address || !ServerListing::IsListableHost(*address))
        return WebReply::Refused(400, "address refused");
    e.address = *address;
    const auto port = FormFields::Integer(request, "port", 1, 65535);
    const auto players = FormFields::Integer(request, "players", 0, ServerListing::kMaxPlayers);
    // A maximum of 0 is accepted, and players is not compared with it.
    const auto max = FormFields::Integer(request, "max", 0, ServerListing::kMaxPlayers);
    if (!port || !players || !max) return WebReply::Refused(400, "port, players or max refused");
    e.port = static_cast<int>(*port);
    e.players = static_cast<int>(*players);
    e.maxPlayers = static_cast<int>(*max);
    const auto version = FormFields::Text(request, "version", 16);
    if (!version || !game::GameVersion::Number(*version)) return WebReply::Refused(400, "version refused");
    e.version = *version;
    // Stamped with this service's clock, so a game server whose own clock is wrong is still listed
    // correctly.
    e.lastSeen = clock_();
    auto store = pool_.Borrow();
    if (!store) return WebReply::Refused(503, "database unavailable");
    if (!store->Heartbeat(e, staleBefore())) return WebReply::Refused(503, "database: " + store->lastError());
    return WebReply::Text("ok");
}

}  // namespace servers
