/*
 * Keeps one shared answer to whether the network can be reached. Start or an outside call to Probe
 * launches the Run coroutine, which tries one site after another until a request succeeds and then
 * ends. Other code reads the result through the static IsOnline, which goes through the component
 * that woke last.
 */
#include "game/services/connectivity_probe.h"

#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "game/services/web_service_settings.h"

namespace game {

namespace {
ConnectivityProbe* current = nullptr;
}

ConnectivityProbe* ConnectivityProbe::Current() {
    return current;
}

bool ConnectivityProbe::IsOnline() {
    return current && current->isOnline;
}

void ConnectivityProbe::Awake() {
    current = this;
}

void ConnectivityProbe::OnDestroy() {
    // A newer probe may have taken the place already, and its pointer must survive this one's end.
    if (current == this) current = nullptr;
}

void ConnectivityProbe::Start() {
    Probe();
}

void ConnectivityProbe::Probe() {
    // Two loops at once would both move idUrl and overwrite each other's isOnline.
    if (running_) return;
    running_ = true;
    StartCoroutine(Run());
}

engine::Routine ConnectivityProbe::Run() {
    for (;;) {
        const auto sites = WebServiceSettings::ProbeSites();
        // The site list is read afresh on each turn and idUrl is a public field, so the index is
        // checked before use.
        if (idUrl < 0 || idUrl >= static_cast<int>(sites.size())) idUrl = 0;
        engine::HttpSettings http = WebServiceSettings::Http();
        http.maxBodyBytes = 1u << 20;
        const engine::HttpResponse r =
            co_await engine::HttpClient(http).Get(sites[static_cast<size_t>(idUrl)]);
        ++probes;
        if (r.ok()) {
            if (!r.body.empty()) isOnline = true;
            engine::Log::Info(std::string("connect:") + (isOnline ? "True" : "False"));
            break;
        }
        // Wraps around: with three sites, 2 is followed by 0, and a single site is tried again.
        idUrl = (idUrl + 1) % static_cast<int>(sites.size());
        engine::Log::Warning("Ошибка авторизации: " + r.error);
        isOnline = false;
        co_await engine::WaitForSecondsRealtime(kRetrySeconds);  // wall clock: a headless run races ahead
    }
    running_ = false;
}

void ConnectivityProbe::Inspect(engine::Inspector& out) const {
    out.Field("isOnline", isOnline);
    out.Field("idUrl", idUrl);
}

}  // namespace game
