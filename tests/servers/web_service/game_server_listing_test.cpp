// A game server's heartbeat against the real directory: listed with its count, and a
// refusal, a stranger's certificate or a closed port each logged once, not every beat.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "servers/game_server/directory_heartbeat.h"
#include "servers/game_server/server_options.h"
#include "web_fixture.h"

using namespace servers;
using namespace servers::testing;

namespace {

// These cases run the game server's directory heartbeat against a web service in the same process,
// then read back both the directory's list and the captured log. Listing gives a configuration the
// service accepts, and the trouble cases each spoil one part of it: the token, the certificate or
// the URL. List fetches the directory over HTTPS with the right certificate, so it shows what the
// service stored rather than what the heartbeat believes it sent. The options case at the end
// needs no service and only parses command lines.
class GameServerListing : public WebBackendTest {
protected:
    game::DirectoryListing Listing(const std::string& base) const {
        game::DirectoryListing l;
        l.directoryUrl = base + "/";
        l.name = "EU 1";
        l.publicAddress = "eu1.example.net";
        l.port = 7777;
        l.maxPlayers = 16;
        l.version = "1.7";
        l.token = files_.token;
        l.caFile = files_.cert();
        return l;
    }
    std::string List(const RunningWeb& web) const {
        return WebClient(web.base(), files_.cert())
            .Post("/Torvanell/TorvanellBD.php", {{"command", "getServersOnline"}})
            .body;
    }
};

TEST_P(GameServerListing, ReportsItsPlayersAndLogsTroubleOnce) {
    RunningWeb web(DatabaseUrl(), files_, clock_);
    // Starts capturing before the first heartbeat exists. Counts run over the whole test, so each
    // check looks for a text that only its own heartbeat logs.
    engine::LogCapture log;
    game::DirectoryHeartbeat beat(Listing(web.base()));
    EXPECT_TRUE(beat.BeatOnce().ok());
    // rfind with position 0 is a starts-with test. The row is name, address, port, players,
    // maximum and version, and whatever follows the last bar is left unchecked.
    EXPECT_EQ(List(web).rfind("EU 1|eu1.example.net|7777|0|16|1.7|", 0), 0u);
    beat.SetPlayers(3);
    beat.BeatOnce();
    EXPECT_EQ(List(web).rfind("EU 1|eu1.example.net|7777|3|16|1.7|", 0), 0u);
    // Two accepted beats with different player counts still give one line.
    EXPECT_EQ(log.Count("listed in the directory"), 1u);

    auto wrongToken = Listing(web.base());
    wrongToken.token = "not the token";
    game::DirectoryHeartbeat refused(wrongToken);
    refused.BeatOnce();
    refused.BeatOnce();
    EXPECT_EQ(log.Count("refused the heartbeat: 403 wrong directory token"), 1u);

    TempFolder elsewhere("bb-web-stranger");
    LocalFiles stranger(elsewhere);
    // The token stays correct here, so the only thing that can fail is trust in the certificate.
    auto strangeCa = Listing(web.base());
    strangeCa.caFile = stranger.cert();
    game::DirectoryHeartbeat untrusting(strangeCa);
    untrusting.BeatOnce();
    untrusting.BeatOnce();
    EXPECT_EQ(log.Count("cannot be reached: server certificate not trusted"), 1u);

    // Listing appends a slash to this base, yet the expected log text names the address without
    // it.
    game::DirectoryHeartbeat closed(Listing("https://127.0.0.1:1"));
    closed.BeatOnce();
    closed.BeatOnce();
    EXPECT_EQ(log.Count("https://127.0.0.1:1 cannot be reached"), 1u);
    // Covers the lines of all four heartbeats, three of which carried the real token.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(files_.token), std::string::npos) << line;
}

TEST(GameServerOptions, DirectoryListingNeedsAListableNameAndAddress) {
    struct Case {
        std::vector<const char*> args;
        // A non-empty value is matched as a part of the message, not the whole of it.
        const char* error;  // "" when accepted
    };
    // The bind address can stand in for a missing public one, as row two shows, while row three
    // has neither and is refused. A bar in the name would shift the fields of a directory row.
    const Case cases[] = {
        {{"--name", "EU 1", "--public-address", "eu1.example.net"}, ""},
        {{"--name", "EU 1", "--bind", "127.0.0.1"}, ""},
        {{"--name", "EU 1"}, "--public-address names"},
        {{"--name", "EU|1", "--bind", "127.0.0.1"}, "--name: 1 to 40 bytes"},
        {{"--name", "EU~", "--bind", "127.0.0.1"}, "--name: 1 to 40 bytes"},
        {{"--name", "EU 1", "--public-address", "a b"}, "--public-address needs"},
        {{"--name", "EU 1", "--bind", "127.0.0.1", "--directory", "http://127.0.0.1:8443"},
         "--directory needs an https"},
    };
    for (const Case& c : cases) {
        // The parser gets argv as main would, so the program's name takes slot 0 and the options
        // start at 1.
        std::vector<const char*> argv = {"blockbrawl-server"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto r = game::ParseServerOptions(static_cast<int>(argv.size()), argv.data());
        if (*c.error == 0)
            EXPECT_EQ(r.error, "") << c.args[1];
        else
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    const char* argv[] = {"blockbrawl-server", "--name", "EU 1", "--bind", "127.0.0.1"};
    // With no public address given, the bind address is the one that gets listed.
    EXPECT_EQ(game::ParseServerOptions(5, argv).options.publicAddress, "127.0.0.1");
}

INSTANTIATE_TEST_SUITE_P(Backends, GameServerListing, ::testing::Values("sqlite"), BackendName);

}  // namespace
