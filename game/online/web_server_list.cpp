/*
 * Posts the list command from a background job and brings the response back to the main thread,
 * where the callback gets the body, the built-in list's answer or nothing. Each path passes the
 * callback on once.
 */
#include "game/online/web_server_list.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/net/http_client.h"
#include "game/online/server_list.h"
#include "game/services/connectivity_probe.h"
#include "game/services/web_service_settings.h"

namespace game {

// Returns before the answer is known. Settings, address and form body are prepared here, so the
// job works on its own copies.
void WebServerList::Request(Answer answer) {
    engine::HttpSettings http = WebServiceSettings::Http();
    http.maxBodyBytes = ServerList::kMaxTextBytes;
    const std::string url = WebServiceSettings::Url("Torvanell/TorvanellBD.php");
    const std::string body = engine::FormEncode({{"command", "getServersOnline"}});
    // The answer is decided on the main thread: the probe's flag lives there.
    (void)engine::RunInBackground([http, url, body, answer = std::move(answer)]() mutable {
        engine::HttpResponse r =
            engine::HttpClient::Perform(http, "POST", url, body, "application/x-www-form-urlencoded");
        engine::MainThread::Post([r = std::move(r), answer = std::move(answer)]() mutable {
            if (r.ok()) {
                answer(r.body);
                return;
            }
            const bool online = ConnectivityProbe::IsOnline();
            engine::Log::Warning("server list: " + r.error +
                                 (online ? "; showing the built-in list" : "; offline, nothing to show"));
            // Nothing (nullopt) differs from an empty body, which a successful response would
            // still pass on as an answer.
            if (online)
                BuiltInServerList().Request(std::move(answer));
            else
                answer(std::nullopt);
        });
        return 0;
    });
}

}  // namespace game
