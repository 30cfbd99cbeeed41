/*
 * Sends two kinds of report from coroutines started at Start. PlayerPrefs holds the progress:
 * regInst and dailyDate change only after the matching confirmation, so a failed report is simply
 * due again next time. Both reports carry the identifier from InstallId, which is stored before it
 * is first sent and so stays the same across repeats.
 */
#include "game/services/reg_download_game.h"

#include <ctime>
#include <random>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/prefs/player_prefs.h"
#include "game/services/web_service_settings.h"

using engine::PlayerPrefs;

namespace game {

namespace {
constexpr const char* kPath = "myScripts/GameInstal.php";
}

std::string RegDownloadGame::LocalDate() {
    if (today) return today();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // "dd.mm.yy" takes 8 characters and the terminator, so 16 is enough.
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%y", &local);
    return text;
}

std::string RegDownloadGame::InstallId() {
    std::string id = PlayerPrefs::GetString(kInstallIdKey);
    if (!id.empty()) return id;
    std::random_device device;
    static const char* kHex = "0123456789abcdef";
    // 32 hex digits of 4 bits each give a 128-bit identifier.
    for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    PlayerPrefs::SetString(kInstallIdKey, id);
    return id;
}

void RegDownloadGame::Start() {
    const std::string day = LocalDate();
    // Stored before any report is confirmed, so a repeat on a later day still sends the first
    // start's date.
    if (PlayerPrefs::GetString("instDate").empty()) PlayerPrefs::SetString("instDate", day);
    if (PlayerPrefs::GetInt("regInst") == 0) StartCoroutine(ReportInstall());
    if (PlayerPrefs::GetString("dailyDate") != day) StartCoroutine(ReportActivity(day));
}

engine::Routine RegDownloadGame::ReportInstall() {
    // The fields are built before the wait: GCC 12 miscompiles a braced list inside co_await.
    const engine::FormFields fields = {{"command", "regInstal"},
                                       {"nameGame", nameGame},
                                       {"dateInst", PlayerPrefs::GetString("instDate")},
                                       {"installId", InstallId()}};
    const engine::HttpResponse r = co_await engine::HttpClient(WebServiceSettings::Http())
                                       .PostForm(WebServiceSettings::Url(kPath), fields);
    ++reportsAnswered;
    // Success of the request is not enough: any other body, such as an error page, leaves regInst
    // at 0.
    if (r.ok() && r.body == "instReg")
        PlayerPrefs::SetInt("regInst", 1);
    else
        engine::Log::Info("install report not confirmed, sent again next start: " +
                          (r.ok() ? std::string("unexpected answer") : r.error));
}

// The day is taken by value because the coroutine outlives Start's local string. The same day is
// sent and stored, so a reply arriving after midnight does not mark the new day as reported.
engine::Routine RegDownloadGame::ReportActivity(std::string day) {
    const engine::FormFields fields = {{"command", "dailyActivity"},
                                       {"nameGame", nameGame},
                                       {"dateActivity", day},
                                       {"installId", InstallId()}};
    const engine::HttpResponse r = co_await engine::HttpClient(WebServiceSettings::Http())
                                       .PostForm(WebServiceSettings::Url(kPath), fields);
    // Counts failed requests too, since it runs before the result is examined.
    ++reportsAnswered;
    if (r.ok() && r.body == "activityReg")
        PlayerPrefs::SetString("dailyDate", day);
    else
        engine::Log::Info("activity report not confirmed, sent again next start: " +
                          (r.ok() ? std::string("unexpected answer") : r.error));
}

}  // namespace game
