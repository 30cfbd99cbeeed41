// Analytics batches as the game uploads them, the status page, and HTTPS that must verify.
#include <gtest/gtest.h>
#include <httplib.h>

#include "game/services/analytics_service.h"
#include "servers/web_service/status_page.h"
#include "web_fixture.h"

using namespace servers;
using namespace servers::testing;

namespace {

// These tests send analytics events over verified HTTPS, first as hand-built batches and then
// through the game's own uploader, and compare the service's answers with the rows in its
// database. Batch writes its lines with the game's serializer, so a change of format there is
// tested here too. Its second argument shifts the third field of each event: Batch(2, 100) carries
// 100 and 101 and so is no repeat of Batch(50). The later cases read the status page and check
// which certificates a client accepts.
std::string Batch(int events, int from = 0) {
    std::string body;
    for (int i = 0; i < events; ++i)
        body +=
            game::AnalyticsService::ToJsonLine({"loot_box", "loot", from + i, "2026-12-31 05:00:00Z"}) + "\n";
    return body;
}

class Intake : public WebBackendTest {};

TEST_P(Intake, StoresABatchOnceAndBoundsIt) {
    RunningWeb web(DatabaseUrl(), files_, clock_);
    WebClient client(web.base(), files_.cert());
    const char* type = game::AnalyticsService::kContentType;
    // Answers are compared as whole strings, so the order of the keys and the lack of spaces count
    // as well.
    EXPECT_EQ(client.PostRaw("/analytics", Batch(50), type).body,
              R"({"repeat":false,"skipped":0,"stored":50})");
    // The same batch again after a lost answer.
    EXPECT_EQ(client.PostRaw("/analytics", Batch(50), type).body,
              R"({"repeat":true,"skipped":0,"stored":0})");
    // Lines that are no event are skipped, the rest kept.
    EXPECT_EQ(client
                  .PostRaw("/analytics",
                           Batch(2, 100) + "{\"name\":1}\nnot json\n" + std::string(5000, ' ') + "\n", type)
                  .body,
              R"({"repeat":false,"skipped":3,"stored":2})");
    // One batch too long is refused whole: none of its 501 events shows up in the final count.
    EXPECT_EQ(client.PostRaw("/analytics", Batch(501, 200), type).status, 413);
    // Bare newlines hold no event at all, so this 413 comes from the byte limit, passed by exactly
    // one.
    EXPECT_EQ(
        client.PostRaw("/analytics", std::string(WebHandlers::kMaxAnalyticsBytes + 1, '\n'), type).status,
        413);
    EXPECT_EQ(client.PostRaw("/analytics", Batch(1, 900), "text/plain").status, 415);
    // 50 from the first batch and 2 from the mixed one. The repeat and the three refused requests
    // added nothing.
    EXPECT_EQ(web.pool().Borrow()->AnalyticsEventCount(), 52);
}

// The game's own uploader against the service: every event arrives once.
TEST_P(Intake, TheGamesUploaderDeliversEveryEvent) {
    // The service is declared outside the inner block, so it is still running when the uploader is
    // destroyed at the block's end.
    RunningWeb web(DatabaseUrl(), files_, clock_);
    {
        game::AnalyticsService::Options o;
        o.file = folder_.path() / "game" / "analytics.jsonl";
        o.uploadUrl = web.base() + "/analytics";
        o.http.extraCaFile = files_.cert();
        // 30 events do not divide by 7: four full batches take 28, and the last 2 must go out as a
        // partial one.
        o.batchSize = 7;
        game::AnalyticsService service(o);
        service.Start();
        for (int i = 0; i < 30; ++i) service.Log({"loot_box", "loot", i, "2026-12-31 05:00:00Z"});
        // Waits for the uploads. Without it the counts below would race with them, and a failed
        // flush ends the test here.
        ASSERT_TRUE(service.Flush(20));
        EXPECT_EQ(service.uploadedEvents(), 30u);
    }
    // The uploader's own count above says what it believes was delivered; this one is what the
    // database holds.
    EXPECT_EQ(web.pool().Borrow()->AnalyticsEventCount(), 30);
}

TEST_P(Intake, StatusPageShowsServersAndReportsWithoutScript) {
    RunningWeb web(DatabaseUrl(), files_, clock_);
    WebClient client(web.base(), files_.cert());
    // The name carries markup and the server is full at 15 of 15, which the page checks below look
    // for. Without this row they would mean nothing, hence the ASSERT.
    ASSERT_EQ(client
                  .Post("/directory/heartbeat", Beat("<script>alert(1)</script>", 7777, 15, 15),
                        {{"X-Directory-Token", files_.token}})
                  .body,
              "ok");
    client.Post("/myScripts/GameInstal.php",
                {{"command", "regInstal"}, {"nameGame", "Blockbrawl"}, {"dateInst", "30.12.26"}});

    httplib::SSLClient raw("127.0.0.1", web.port());
    raw.set_ca_cert_path(files_.cert().c_str());
    // Verification stays on and is measured against the test's own certificate, since this client
    // does not go through WebClient.
    raw.enable_server_certificate_verification(true);
    auto res = raw.Get("/status");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Security-Policy"), StatusPage::kContentSecurityPolicy);
    EXPECT_NE(res->body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    // Holds for the page as a whole, so neither the server's name nor the page itself may bring in
    // a script tag.
    EXPECT_EQ(res->body.find("<script"), std::string::npos);
    EXPECT_NE(res->body.find("<td class=full>15/15</td>"), std::string::npos);
    EXPECT_NE(res->body.find("<svg"), std::string::npos);
    EXPECT_NE(res->body.find("width=device-width"), std::string::npos);
    EXPECT_EQ(client.Get("/health").body, "ok");
}

INSTANTIATE_TEST_SUITE_P(Backends, Intake, ::testing::Values("sqlite", "postgresql"), BackendName);

// Not a backend test, so it builds its own folder, files and clock. They are declared before the
// service, which reads the clock by reference and must be destroyed first.
TEST(WebTransport, OnlyVerifiedHttpsReachesTheService) {
    TempFolder folder("bb-web-tls");
    LocalFiles files(folder);
    std::atomic<int64_t> clock{1'800'000'000};
    RunningWeb web("sqlite:" + (folder.path() / "web.sqlite3").string(), files, clock);

    // The system's trust alone does not know the local certificate.
    engine::HttpSettings system;
    // Default settings name no extra certificate file, unlike those WebClient builds.
    auto untrusted = engine::HttpClient::Perform(system, "GET", web.base() + "/health", {}, {});
    EXPECT_EQ(untrusted.error, "server certificate not trusted");
    // Another checkout's certificate is no proof either.
    TempFolder elsewhere("bb-web-tls-other");
    LocalFiles stranger(elsewhere);
    auto wrong = WebClient(web.base(), stranger.cert()).Get("/health");
    EXPECT_EQ(wrong.error, "server certificate not trusted");
    // The certificate names localhost too.
    auto byName = WebClient("https://localhost:" + std::to_string(web.port()), files.cert()).Get("/health");
    EXPECT_EQ(byName.body, "ok") << byName.error;
    // Plain HTTP gets no answer.
    auto plain = engine::HttpClient::Perform(
        system, "GET", "http://127.0.0.1:" + std::to_string(web.port()) + "/health", {}, {});
    // Only failure is required, not a particular error text, because the port speaks TLS and never
    // gets as far as an HTTP answer.
    EXPECT_FALSE(plain.ok());
}

}  // namespace
