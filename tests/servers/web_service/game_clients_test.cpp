// The game's own clients of the web service against the real service: the connectivity
// probe, the opponent service's address, the banner and the install reports.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/png.h"
#include "engine/ui/sprites.h"
#include "game/online/opponent_settings.h"
#include "game/online/server_list_source.h"
#include "game/online/server_pvp_address.h"
#include "game/online/web_server_list.h"
#include "game/services/ads_my_games.h"
#include "game/services/connectivity_probe.h"
#include "game/services/reg_download_game.h"
#include "game/services/web_service_settings.h"
#include "web_fixture.h"

using namespace servers;
using namespace servers::testing;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Steps a world until done() or 10 s of wall clock.
template <class Done>
bool RunUntil(engine::World& world, Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class GameClients : public WebBackendTest {
protected:
    void SetUp() override {
        WebBackendTest::SetUp();
        PlayerPrefs::UseInMemory();
        game::WebServiceSettings::Reset();
        game::WebServiceSettings::caFile = files_.cert();
        game::opponents::OpponentSettings::Reset();
        game::RegDownloadGame::today = [this] { return day_; };
    }
    void TearDown() override {
        game::WebServiceSettings::Reset();
        game::opponents::OpponentSettings::Reset();
        game::RegDownloadGame::today = nullptr;
        engine::Platform::SetUrlHandler({});
        PlayerPrefs::Use(nullptr);
    }
    void PointAt(const RunningWeb& web) { game::WebServiceSettings::baseUrl = web.base(); }
    // One garage start: the probe and the reports; true when their work is over.
    bool StartReports(engine::World& world) {
        auto* reports = GameObject::Create("reports")->AddComponent<game::RegDownloadGame>();
        const bool install = PlayerPrefs::GetInt("regInst") == 0,
                   activity = PlayerPrefs::GetString("dailyDate") != day_;
        const int expected = (install ? 1 : 0) + (activity ? 1 : 0);
        return RunUntil(world, [&] { return reports->reportsAnswered >= expected; });
    }
    std::string day_ = "30.12.26";
};

// Reports without a service wait for the next start; then each is stored once.
TEST_P(GameClients, ReportsAreRetriedUntilConfirmed) {
    RunningWeb web(DatabaseUrl(), files_, clock_);
    {
        engine::World world;
        game::WebServiceSettings::baseUrl = "https://127.0.0.1:1";
        ASSERT_TRUE(StartReports(world));
        EXPECT_EQ(PlayerPrefs::GetInt("regInst"), 0);
        EXPECT_EQ(PlayerPrefs::GetString("dailyDate"), "");
        EXPECT_EQ(PlayerPrefs::GetString("instDate"), "30.12.26");
    }
    day_ = "31.12.26";
    PointAt(web);
    for (int start = 0; start < 2; ++start) {
        engine::World world;
        ASSERT_TRUE(StartReports(world));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("regInst"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("dailyDate"), "31.12.26");
    auto store = web.pool().Borrow();
    const auto installs = store->InstallsPerDay(14);
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].day, "2026-12-30");  // the first day's date, kept
    EXPECT_EQ(installs[0].count, 1);
    const auto activity = store->ActivityPerDay(14);
    ASSERT_EQ(activity.size(), 1u);
    EXPECT_EQ(activity[0].count, 1);
}

// The opponent service's address: port 0 is asked again after the pause, then handed over.
TEST_P(GameClients, OpponentAddressIsAskedAgainUntilUsable) {
    struct Case {
        std::string answer, host;
        int port;
        bool usable;
    };
    const Case cases[] = {{"10.1.2.3|26951", "10.1.2.3", 26951, true},
                          {"10.1.2.3|0", "10.1.2.3", 0, false},
                          {"|26951", "", 26951, false},
                          {"10.1.2.3", "", 0, false},
                          {"10.1.2.3|x", "10.1.2.3", 0, false},
                          {"a b|26951", "a b", 26951, false}};
    for (const Case& c : cases) {
        std::string host;
        int port = -1;
        EXPECT_EQ(game::ServerPvpAddress::ReadAnswer(c.answer, host, port), c.usable) << c.answer;
    }

    // A stand-in service that first has no usable address, then one.
    httplib::SSLServer standIn(files_.cert().c_str(), files_.key().c_str());
    std::atomic<int> asked{0};
    standIn.Post("/Torvanell/TorvanellBD.php", [&](const httplib::Request&, httplib::Response& res) {
        const int n = ++asked;
        res.set_content(n == 1 ? "10.1.2.3|0" : n == 2 ? "|26951" : "10.1.2.3|26951", "text/plain");
    });
    const int port = standIn.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { standIn.listen_after_bind(); });
    game::WebServiceSettings::baseUrl = "https://127.0.0.1:" + std::to_string(port);
    {
        engine::World world;
        auto* asker = GameObject::Create("pvp address")->AddComponent<game::ServerPvpAddress>();
        asker->retrySeconds = 0.2f;
        EXPECT_TRUE(RunUntil(world, [&] { return asker->handedOver; }));
        EXPECT_EQ(asker->requests, 3);
    }
    EXPECT_EQ(game::opponents::OpponentSettings::host, "10.1.2.3");
    EXPECT_EQ(game::opponents::OpponentSettings::port, 26951);
    standIn.stop();
    serving.join();

    // The real service hands over what its operator set.
    RunningWeb web(DatabaseUrl(), files_, clock_, {}, "127.0.0.1:26960");
    PointAt(web);
    engine::World world;
    auto* asker = GameObject::Create("pvp address")->AddComponent<game::ServerPvpAddress>();
    EXPECT_TRUE(RunUntil(world, [&] { return asker->handedOver; }));
    EXPECT_EQ(game::opponents::OpponentSettings::port, 26960);
}

// The garage's list is the directory's; when the service cannot be reached the built-in list
// stands in only while the probe says the device is online, otherwise there is nothing.
TEST_P(GameClients, ServerListIsTheDirectoryOrTheBuiltInOneWhileOnline) {
    RunningWeb web(DatabaseUrl(), files_, clock_);
    WebClient client(web.base(), files_.cert());
    ASSERT_EQ(
        client.Post("/directory/heartbeat", Beat("EU 1", 7777, 3, 15), {{"X-Directory-Token", files_.token}})
            .body,
        "ok");
    engine::World world;
    auto ask = [&] {
        std::optional<std::optional<std::string>> got;
        game::WebServerList().Request([&](std::optional<std::string> text) { got = std::move(text); });
        EXPECT_TRUE(RunUntil(world, [&] { return got.has_value(); }));
        return got.value_or(std::nullopt);
    };
    PointAt(web);
    const auto listed = ask();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->rfind("EU 1|127.0.0.1|7777|3|15|1.7|", 0), 0u) << *listed;

    // Unreachable: nothing before the probe has found the device online, the built-in list after.
    game::WebServiceSettings::baseUrl = "https://127.0.0.1:1";
    EXPECT_FALSE(ask());
    game::WebServiceSettings::probeSites = {web.base() + "/health"};
    auto* probe = GameObject::Create("probe")->AddComponent<game::ConnectivityProbe>();
    ASSERT_TRUE(RunUntil(world, [&] { return probe->isOnline; }));
    std::optional<std::string> builtIn;
    game::BuiltInServerList().Request([&](std::optional<std::string> text) { builtIn = std::move(text); });
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(ask(), builtIn);
}

// The banner: never before the fifth garage start, never for this game itself, and a click
// opens the store page setting with the identifier and is stored.
TEST_P(GameClients, BannerShowsFromTheFifthStartAndOpensOnlyTheStorePage) {
    engine::Image picture{2, 2, std::vector<uint8_t>(16, 200)};
    const auto png = engine::EncodePng(picture);
    std::ofstream(folder_.path() / "banner.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto campaignsFor = [&](const std::string& game) {
        std::ofstream(folder_.path() / "campaigns.json")
            << R"({"campaigns": [{"line": 0, "number": 4, "game": ")" + game +
                   R"(", "banner": "banner.png"}]})";
        std::string error;
        auto c = Campaigns::Load((folder_.path() / "campaigns.json").string(), error);
        EXPECT_TRUE(c) << error;
        return c ? std::move(*c) : Campaigns{};
    };
    std::vector<std::string> opened;
    engine::Platform::SetUrlHandler([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    // One garage start: the probe, then the banner's routine to its end (or 5 s of game time).
    auto garageStart = [&](engine::World& world, bool considered) {
        auto* probe = GameObject::Create("probe")->AddComponent<game::ConnectivityProbe>();
        // The probe's answer first, however slow the machine: the banner asks only when online.
        RunUntil(world, [&] { return probe->probes > 0; });
        auto* panel = GameObject::Create("PanelBaner");
        auto* ads = GameObject::Create("ads")->AddComponent<game::AdsMyGames>();
        ads->PanelBaner = panel;
        for (int frame = 0; frame < 60 * 4; ++frame) world.Step(1.0f / 60);
        if (considered) {
            EXPECT_TRUE(RunUntil(world, [&] { return ads->bannerDone; }));
        }
        return ads;
    };

    RunningWeb web(DatabaseUrl(), files_, clock_, campaignsFor("com.maker.racer"));
    PointAt(web);
    for (int start = 1; start <= 4; ++start) {
        engine::World world;
        EXPECT_EQ(garageStart(world, false)->requests, 0) << "start " << start;
    }
    {
        engine::World world;
        auto* ads = garageStart(world, true);
        EXPECT_EQ(ads->requests, 3);
        EXPECT_TRUE(ads->PanelBaner->activeSelf());
        ASSERT_TRUE(engine::ui::Sprites::Get(game::AdsMyGames::kBannerSprite));
        ads->ButtonAds();
        RunUntil(world, [&] { return !web.pool().Borrow()->ClicksPerCampaign().empty(); });
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], std::string(game::WebServiceSettings::kDefaultStorePage) + "com.maker.racer");
        EXPECT_EQ(PlayerPrefs::GetInt("numberAds"), 4);
    }
    {
        // The clicked campaign is not asked for again: only its number is checked.
        engine::World world;
        EXPECT_EQ(garageStart(world, true)->requests, 1);
    }
}

TEST_P(GameClients, BannerNeverAdvertisesThisGame) {
    engine::Image picture{1, 1, std::vector<uint8_t>(4, 9)};
    const auto png = engine::EncodePng(picture);
    std::ofstream(folder_.path() / "banner.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(folder_.path() / "campaigns.json")
        << R"({"campaigns": [{"line": 0, "number": 2, "game": ")" +
               engine::Platform::applicationIdentifier() + R"(", "banner": "banner.png"}]})";
    std::string error;
    auto campaigns = Campaigns::Load((folder_.path() / "campaigns.json").string(), error);
    ASSERT_TRUE(campaigns) << error;
    RunningWeb web(DatabaseUrl(), files_, clock_, std::move(*campaigns));
    PointAt(web);
    PlayerPrefs::SetInt("firstStartGame", 1);
    engine::World world;
    auto* probe = GameObject::Create("probe")->AddComponent<game::ConnectivityProbe>();
    // Online first: a banner whose wait ends before the probe's answer asks nothing.
    ASSERT_TRUE(RunUntil(world, [&] { return probe->isOnline; }));
    auto* panel = GameObject::Create("PanelBaner");
    auto* ads = GameObject::Create("ads")->AddComponent<game::AdsMyGames>();
    ads->PanelBaner = panel;
    EXPECT_TRUE(RunUntil(world, [&] { return ads->bannerDone; }));
    EXPECT_EQ(ads->requests, 2);
    EXPECT_FALSE(panel->activeSelf());
}

TEST(WebServiceSettings, CommandLineKeepsVerificationOn) {
    game::WebServiceSettings::Reset();
    const auto refused = game::WebServiceSettings::ApplyCommandLine(
        {"web-url=http://127.0.0.1:8443", "ca=",
         "probe-sites=https://a.example,https://b.example,https://c.example,"
         "https://d.example,https://e.example",
         "store-page=javascript:alert(1)//", "quality=1"});
    EXPECT_EQ(refused.size(), 4u);
    EXPECT_EQ(game::WebServiceSettings::baseUrl, game::WebServiceSettings::kDefaultBaseUrl);
    EXPECT_EQ(game::WebServiceSettings::ProbeSites(),
              std::vector<std::string>{"https://127.0.0.1:8443/health"});
    EXPECT_TRUE(
        game::WebServiceSettings::ApplyCommandLine({"web-url=https://web.example:9443/", "ca=/tmp/own.crt",
                                                    "probe-sites=https://a.example/,https://b.example/"})
            .empty());
    EXPECT_EQ(game::WebServiceSettings::Url("health"), "https://web.example:9443/health");
    EXPECT_EQ(game::WebServiceSettings::Http().extraCaFile, "/tmp/own.crt");
    EXPECT_TRUE(game::WebServiceSettings::Http().verifyCertificates);
    EXPECT_EQ(game::WebServiceSettings::ProbeSites().size(), 2u);
    game::WebServiceSettings::Reset();
}

// Offline, the probe tries the next site after a pause instead of at once.
TEST(ConnectivityProbe, PausesBetweenFailedProbes) {
    game::WebServiceSettings::Reset();
    game::WebServiceSettings::probeSites = {"https://127.0.0.1:1/", "https://127.0.0.1:2/"};
    engine::World world;
    auto* probe = GameObject::Create("probe")->AddComponent<game::ConnectivityProbe>();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntil(world, [&] { return probe->probes >= 3; }));
    // Three failures are two pauses apart at least, however fast the frames run.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    EXPECT_FALSE(probe->isOnline);
    EXPECT_EQ(probe->idUrl, 1);
    game::WebServiceSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(Backends, GameClients, ::testing::Values("sqlite"), BackendName);

}  // namespace
