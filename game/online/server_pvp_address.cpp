/*
 * Runs a coroutine that asks the web service for the opponent address until it gets a usable one
 * or a request fails. ReadAnswer checks each body, and only a checked host and port reach
 * OpponentSettings. running_ keeps a second loop from starting and is cleared on either way out.
 */
#include "game/online/server_pvp_address.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "game/online/opponent_settings.h"
#include "game/services/web_service_settings.h"

namespace game {

namespace {
ServerPvpAddress* current = nullptr;

// Checks length and characters only, not whether the name resolves; colons pass, as they occur in
// IPv6 addresses.
bool IsHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == ':'))
            return false;
    return true;
}
}  // namespace

ServerPvpAddress* ServerPvpAddress::Current() {
    return current;
}

void ServerPvpAddress::Awake() {
    current = this;
}

// A newer instance may have registered itself since, and its registration must survive this one's
// end.
void ServerPvpAddress::OnDestroy() {
    if (current == this) current = nullptr;
}

void ServerPvpAddress::Start() {
    if (!opponents::OpponentSettings::fromCommandLine) SendGetServerPvP();
}

// host and port are written even when the result is false, so use them only on true.
bool ServerPvpAddress::ReadAnswer(const std::string& answer, std::string& host, int& port) {
    const size_t bar = answer.find('|');
    if (bar == std::string::npos) return false;
    host = answer.substr(0, bar);
    const std::string digits = answer.substr(bar + 1);
    port = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The digits must be consumed to the end: "arena|7000" gives 7000, while "arena|70x" stops at
    // the x and becomes 0, which the range check refuses.
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) port = 0;
    return IsHost(host) && port > 0 && port <= 65535;
}

void ServerPvpAddress::SendGetServerPvP() {
    if (running_) return;
    running_ = true;
    StartCoroutine(Ask());
}

engine::Routine ServerPvpAddress::Ask() {
    for (;;) {
        ++requests;
        const engine::FormFields fields = {{"command", "getServerPvp"}};
        const engine::HttpResponse r =
            co_await engine::HttpClient(WebServiceSettings::Http())
                .PostForm(WebServiceSettings::Url("Torvanell/TorvanellBD.php"), fields);
        if (!r.ok()) {
            engine::Log::Warning("Ошибка авторизации: " + r.error);
            break;
        }
        std::string host;
        int port = 0;
        if (ReadAnswer(r.body, host, port)) {
            opponents::OpponentSettings::host = host;
            opponents::OpponentSettings::port = port;
            handedOver = true;
            engine::Log::Info("opponent service at " + host + ":" + std::to_string(port));
            break;
        }
        co_await engine::WaitForSecondsRealtime(retrySeconds);
    }
    running_ = false;
}

}  // namespace game
