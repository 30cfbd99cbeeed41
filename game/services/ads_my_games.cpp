/*
 * Counts down the starts on which the banner stays hidden, then asks the web service in turn for a
 * campaign number, a game identifier and a picture. Start keeps the countdown in PlayerPrefs and
 * launches ShowBanner, which shows the panel once all three answers hold up, or at once after the
 * delay when loadLocal is set. The two buttons work from what ShowBanner left in urlGames and
 * numberAdsServer, and store the preferences that later starts read.
 */
#include "game/services/ads_my_games.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/platform.h"
#include "engine/platform/url_opener.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/png.h"
#include "engine/ui/image.h"
#include "engine/ui/sprites.h"
#include "game/services/connectivity_probe.h"
#include "game/services/firecasts.h"
#include "game/services/reg_download_game.h"
#include "game/services/web_service_settings.h"

using engine::PlayerPrefs;

namespace game {

namespace {
constexpr const char* kAdsPath = "myAds/sendClickAds.php";

// Takes the whole text or nothing: "12" gives 12, while "12px", "12 " and an empty body give no
// value, so a page of text is not mistaken for a campaign number.
std::optional<int> ReadNumber(const std::string& text) {
    int value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

// wordStart is true while the next character has to open a word, which catches a leading dot, a
// double dot and, at the end, a trailing one. com.maker.racer passes with three words; racer fails
// with one, and com.2fast because a word must begin with a letter.
bool AdsMyGames::IsGameIdentifier(const std::string& text) {
    if (text.empty() || text.size() > 128) return false;
    bool wordStart = true;
    int words = 1;
    for (char c : text) {
        if (c == '.') {
            if (wordStart) return false;
            wordStart = true;
            ++words;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (wordStart && !letter) return false;
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
        wordStart = false;
    }
    return !wordStart && words >= 2;
}

void AdsMyGames::Start() {
    if (auto* panel = PanelBaner.get()) panel->SetActive(false);
    // The first start stores 3 and shows nothing. The next three find 3, 2 and 1 and lower it each
    // time; the fifth finds 0 and goes on to the banner.
    if (PlayerPrefs::GetInt("firstStartGame") == 0) {
        PlayerPrefs::SetInt("tempClose", 3);
        PlayerPrefs::SetInt("firstStartGame", 1);
        return;
    }
    tempClose = PlayerPrefs::GetInt("tempClose");
    if (tempClose > 0) {
        PlayerPrefs::SetInt("tempClose", tempClose - 1);
        return;
    }
    numberLine = engine::Platform::systemLanguage() == "Russian" ? 1 : 0;
    StartCoroutine(ShowBanner());
}

engine::Routine AdsMyGames::ShowBanner() {
    // The destructor raises bannerDone on every way out of the routine, so a new co_return needs
    // no line for it.
    struct Ended {
        bool& flag;
        ~Ended() { flag = true; }
    } ended{bannerDone};
    co_await engine::WaitForSeconds(kDelaySeconds);
    if (loadLocal) {
        if (auto* panel = PanelBaner.get()) panel->SetActive(true);
        co_return;
    }
    if (!ConnectivityProbe::IsOnline()) co_return;
    const engine::HttpClient http(WebServiceSettings::Http());
    const std::string line = std::to_string(numberLine);

    ++requests;
    // Fields are built before each wait: GCC 12 miscompiles a braced list inside co_await.
    const engine::FormFields campaignFields = {{"command", "checkNewAds"}, {"numberLine", line}};
    const engine::HttpResponse campaign =
        co_await http.PostForm(WebServiceSettings::Url(kAdsPath), campaignFields);
    if (!campaign.ok()) co_return;
    const auto number = ReadNumber(campaign.body);
    if (!number) co_return;
    numberAdsServer = *number;
    if (isDebug) engine::Log::Info("load number ads OK");
    // ButtonAds stores the number of the clicked campaign, so an equal number means the player has
    // followed this one already. Debug mode goes on regardless.
    if (numberAdsServer == PlayerPrefs::GetInt("numberAds") && !isDebug) co_return;

    ++requests;
    const engine::FormFields linkFields = {{"command", "checkLinkGame"}, {"numberLine", line}};
    const engine::HttpResponse link = co_await http.PostForm(WebServiceSettings::Url(kAdsPath), linkFields);
    if (!link.ok()) {
        engine::Log::Warning("Ошибка авторизации: " + link.error);
        co_return;
    }
    urlGames = link.body;
    if (isDebug)
        engine::Log::Info("load url game OK " + (IsGameIdentifier(urlGames) ? urlGames : std::string("?")));
    // A game does not promote itself. urlGames is cleared when the identifier is refused because
    // ButtonAds takes any non-empty value as a game to open.
    if (urlGames == engine::Platform::applicationIdentifier() || urlGames.empty()) {
        urlGames.clear();
        co_return;
    }
    if (!IsGameIdentifier(urlGames)) {
        engine::Log::Warning("the promoted game is no store identifier; no banner");
        urlGames.clear();
        co_return;
    }

    ++requests;
    const engine::HttpResponse picture =
        co_await http.Download(WebServiceSettings::Url("myAds/AdsBaner_" + line + ".png"));
    if (!picture.ok()) {
        engine::Log::Warning("Ошибка авторизации: " + picture.error);
        co_return;
    }
    const auto image = engine::DecodePng(picture.bytes());
    if (!image || image->width > kMaxBannerSide || image->height > kMaxBannerSide) {
        engine::Log::Warning("Ошибка авторизации: the banner is no picture");
        co_return;
    }
    // The picture is registered before the image names it, and the panel comes last, so the banner
    // does not appear ahead of its picture.
    if (!engine::ui::Sprites::Register(kBannerSprite, image->width, image->height, image->rgba)) co_return;
    if (isDebug) engine::Log::Info("load baner OK");
    if (auto* img = imageBanerAds.get()) img->sprite = kBannerSprite;
    if (auto* panel = PanelBaner.get()) panel->SetActive(true);
}

void AdsMyGames::ButtonAds() {
    if (urlGames.empty()) return;
    const std::string page = WebServiceSettings::storePage + urlGames;
    // urlGames is a public field, so it is checked again at the moment of use. The campaign number
    // below is stored whether or not the page was opened.
    if (IsGameIdentifier(urlGames) && engine::UrlOpener::IsOpenableUrl(page)) engine::Platform::OpenURL(page);
    PlayerPrefs::SetInt("numberAds", numberAdsServer);
    StartCoroutine(ReportClick());
    if (auto* panel = PanelBaner.get()) panel->SetActive(false);
    if (auto* analytics = Firecasts::Current()) analytics->ClickLocalAds();
}

// The answer is not looked at: ButtonAds has already stored the click in the preferences, so a
// failed report changes nothing for the player.
engine::Routine AdsMyGames::ReportClick() {
    ++requests;
    const engine::FormFields fields = {{"command", "clickAds"},
                                       {"fromGame", comGame},
                                       {"numberAdsServer", std::to_string(numberAdsServer)},
                                       {"numberLine", std::to_string(numberLine)},
                                       {"installId", RegDownloadGame::InstallId()}};
    co_await engine::HttpClient(WebServiceSettings::Http())
        .PostForm(WebServiceSettings::Url(kAdsPath), fields);
}

void AdsMyGames::ButtonClose() {
    if (auto* panel = PanelBaner.get()) panel->SetActive(false);
    // With closeAds at 5, the next five starts count down from 5 to 1 and the sixth may show the
    // banner again.
    tempClose = closeAds;
    PlayerPrefs::SetInt("tempClose", closeAds);
}

void AdsMyGames::Inspect(engine::Inspector& out) const {
    out.Field("tempClose", tempClose);
    out.Field("numberAdsServer", numberAdsServer);
    out.Field("numberLine", numberLine);
    out.Field("urlGames", urlGames);
    out.Field("loadLocal", loadLocal);
}

}  // namespace game
