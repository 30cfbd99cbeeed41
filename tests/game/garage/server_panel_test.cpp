// The garage's server list as a player uses it: the mode choice's Online button opens it, a
// server is chosen, the version and room decide whether the connect button shows.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "game/menu/widget_kit.h"
#include "game/online/net_manager.h"
#include "game/online/server_list_source.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

// Plays the server panel against lists the tests supply: a text goes into a file, ServerListSource
// reads it, and the labels and buttons under this path show the outcome. Choosing a server sets
// the address and port on the current NetManager, and the connect button then starts the join. The
// list source is shared by the whole process, so a test that replaces it relies on TearDown to put
// the built-in one back. Refreshes depend on game time, which the tests move on with RunSeconds.
const std::string kList = "Canvas/PanelSelectServer/ScrollServers/panelListServer/";

class ServerPanel : public GarageFixture {
protected:
    // Resets the source before the base fixture goes, so that the next test does not read a list
    // left in this test's data directory.
    void TearDown() override {
        ServerListSource::Reset();
        GarageFixture::TearDown();
    }
    // May be called again in mid-test: it overwrites the same file and installs a new source. The
    // temporary stream closes at the end of its statement, so the text is written out before
    // anything reads it.
    void UseList(const std::string& text) {
        const auto path = dataDir / "servers.txt";
        std::ofstream(path) << text;
        ServerListSource::Use(std::make_unique<ServerListFile>(path.string()));
    }
    // Needs a started garage. Its asserts leave only this helper, so a failure here is recorded
    // while the calling test goes on.
    void OpenServerList() {
        ASSERT_TRUE(driver->Click("ButtonPlay"));
        world->RunSeconds(1.1f);
        ASSERT_TRUE(driver->Click("ButtonOnline"));
        world->RunSeconds(0.1f);
        ASSERT_TRUE(Active("PanelSelectServer"));
    }
    // Back leads to the mode choice, not to the garage, so Online can be pressed again without
    // Play.
    void Reopen() {
        ASSERT_TRUE(driver->Click("ButtonBackServer"));
        ASSERT_TRUE(driver->Click("ButtonOnline"));
        world->RunSeconds(0.1f);
    }
};

TEST_F(ServerPanel, TheBuiltInListShowsFourServersAndAJoinableOneConfiguresTheConnection) {
    Named();
    StartGarage();
    OpenServerList();
    EXPECT_EQ(TextOf(kList + "ButtonServer0/TextNameServer"), "USA Server 1");
    EXPECT_EQ(TextOf(kList + "ButtonServer0/TextPlayerServer"), "3/15");
    EXPECT_EQ(TextOf(kList + "ButtonServer3/TextNameServer"), "EU Server 2");
    // Buttons are numbered from 0, so four servers end at ButtonServer3.
    EXPECT_EQ(Find(kList + "ButtonServer4"), nullptr);
    EXPECT_EQ(TextOf("textServersInfo"), "Players: 25\nServers: 4");
    EXPECT_FALSE(Active("ImageLoadingList"));
    EXPECT_FALSE(Active("ButtonConnect"));

    ASSERT_TRUE(driver->Click("ButtonServer1"));
    EXPECT_TRUE(Active("ButtonConnect"));
    const engine::Color chosen = Find(kList + "ButtonServer1")->GetComponent<engine::ui::Image>()->color;
    EXPECT_GT(chosen.g, chosen.r);  // lit green
    // Only the chosen button changes colour; its neighbour keeps the plain one.
    EXPECT_EQ(Find(kList + "ButtonServer0")->GetComponent<engine::ui::Image>()->color, widgets::kButton);
    // Choosing is enough to set the address and port: the connect button has not been pressed yet.
    ASSERT_NE(NetManager::Current(), nullptr);
    EXPECT_EQ(NetManager::Current()->AddresServer, "eu.blockbrawl.example");
    EXPECT_EQ(NetManager::Current()->hostPort, 23);
}

TEST_F(ServerPanel, AFullServerAndANewerVersionCannotBeJoinedAndPeerNamesStayPlain) {
    Named();
    // A record holds name, address, port, players, places and version, then one more field, and
    // ends with a tilde. The last one stops after the port and is dropped, so the totals are 15 +
    // 0 + 1 + 1 + 14 = 31 players on 5 servers.
    UseList(
        "Full|127.0.0.1|7001|15|15|1.7|x~"
        "Closed|127.0.0.1|7002|0|0|1.7|x~"
        "Newer|127.0.0.1|7003|1|15|1.9|x~"
        "Patch|127.0.0.1|7004|1|15|1.7.1|x~"
        "<color=red>Open</color>|127.0.0.1|7005|14|15|1.7|x~"
        "short|127.0.0.1|7006~");
    StartGarage();
    OpenServerList();
    EXPECT_EQ(TextOf("textServersInfo"), "Players: 31\nServers: 5");  // the short record is skipped

    // 15 of 15 and 0 of 0 are both full: a server without places has no room even when nobody is
    // on it.
    for (const char* closed : {"ButtonServer0", "ButtonServer1"}) {
        ASSERT_TRUE(driver->Click(closed));
        EXPECT_FALSE(Active("ButtonConnect")) << closed;
        EXPECT_FALSE(Active("PanelUpdateGame")) << closed;
        EXPECT_EQ(TextOf("textOnlineStatus"), "This server is full") << closed;
    }
    // There is room here, 1 of 15, so the version alone keeps the connect button hidden. The
    // message gives the server's version first and the game's own in brackets.
    ASSERT_TRUE(driver->Click("ButtonServer2"));
    EXPECT_FALSE(Active("ButtonConnect"));
    EXPECT_TRUE(Active("PanelUpdateGame"));
    EXPECT_EQ(TextOf("TextUpdateInfo"), "A new version is out. Please update the game. 1.9 (1.7)");
    // An extra part counts as newer: 1.7.1 is above 1.7.
    ASSERT_TRUE(driver->Click("ButtonServer3"));
    EXPECT_EQ(TextOf("TextUpdateInfo"), "A new version is out. Please update the game. 1.7.1 (1.7)");

    ASSERT_TRUE(driver->Click("ButtonServer4"));
    // 14 of 15 leaves one place and the version matches, so the update panel from the choice
    // before has to go as well.
    EXPECT_TRUE(Active("ButtonConnect"));
    EXPECT_FALSE(Active("PanelUpdateGame"));
    EXPECT_EQ(NetManager::Current()->hostPort, 7005);
    // Parsed as the label would be, with white as the base colour. A tag that took effect would
    // change the run's colour, which the checks below would notice.
    const auto runs =
        engine::ui::RichText::Parse(TextOf(kList + "ButtonServer4/TextNameServer"), engine::Color::White());
    ASSERT_EQ(runs.size(), 1u);  // no tag of the server's own is read: the name shows as it came
    // The opening bracket is left out of the search, so the check does not depend on how that
    // character is shown.
    EXPECT_NE(runs[0].text.find("color=red>Open"), std::string::npos);
    EXPECT_EQ(runs[0].color, engine::Color::White());
}

TEST_F(ServerPanel, OpeningThePanelAgainRefreshesTheListAtMostEveryFiveSeconds) {
    Named();
    UseList("One|127.0.0.1|7001|0|15|1.7|x~");
    StartGarage();
    OpenServerList();
    EXPECT_EQ(TextOf("textServersInfo"), "Players: 0\nServers: 1");
    // The new list is in place at once, but the panel was filled a moment ago, so the first
    // reopening must still show the old totals.
    UseList("One|127.0.0.1|7001|3|15|1.7|x~Two|127.0.0.1|7002|4|15|1.7|x~");
    Reopen();
    EXPECT_EQ(TextOf("textServersInfo"), "Players: 0\nServers: 1");  // within 5 s: as it was
    world->RunSeconds(5.0f);
    Reopen();
    // 3 + 4 players on the two servers of the second list.
    EXPECT_EQ(TextOf("textServersInfo"), "Players: 7\nServers: 2");
    EXPECT_EQ(TextOf(kList + "ButtonServer1/TextNameServer"), "Two");

    // A list that cannot be read leaves the loading line and says so.
    ServerListSource::Use(std::make_unique<ServerListFile>((dataDir / "missing.txt").string()));
    // Without this wait the panel would keep the list it has and never try the missing file.
    world->RunSeconds(5.0f);
    Reopen();
    EXPECT_EQ(Find(kList + "ButtonServer0"), nullptr);
    EXPECT_TRUE(Active("ImageLoadingList"));
    EXPECT_EQ(TextOf("textOnlineStatus"), "The server list is not available");
}

// A loopback port that takes packets and never answers, like a server that is down.
class SilentPort {
public:
    // Port 0 in the zeroed address lets the system pick a free port, and getsockname reads back
    // which one it was. If a step fails, port() stays 0, which the test checks before using it.
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&at), size) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) == 0)
            port_ = ntohs(at.sin_port);
    }
    // The socket stays bound until here, so no other program can take the port while the join is
    // waiting.
    ~SilentPort() {
        if (fd_ >= 0) close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(ServerPanel, AJoinTheServerHasNotAnsweredIsCalledOffWhenTheListCloses) {
    SilentPort silent;
    ASSERT_NE(silent.port(), 0);
    Named();
    UseList("Down|127.0.0.1|" + std::to_string(silent.port()) + "|0|15|1.7|x~");
    StartGarage();
    OpenServerList();
    ASSERT_TRUE(driver->Click("ButtonServer0"));
    ASSERT_TRUE(driver->Click("ButtonConnect"));
    // Long enough for the join to begin; as nothing answers, it must still be pending.
    world->RunSeconds(0.2f);
    NetManager* net = NetManager::Current();
    ASSERT_NE(net, nullptr);
    EXPECT_TRUE(net->connecting());
    EXPECT_FALSE(Active("ButtonConnect"));  // no second press while joining

    // Backing out of the list ends the wait: no battle starts behind the player's back later.
    ASSERT_TRUE(driver->Click("ButtonBackServer"));
    world->RunSeconds(0.1f);
    EXPECT_FALSE(net->connecting());
    EXPECT_EQ(TextOf("textOnlineStatus"), "");
    ASSERT_TRUE(driver->Click("ButtonOnline"));
    world->RunSeconds(0.1f);
    // The server is chosen anew after the list reopens, and the connect button, hidden during the
    // join, comes back.
    ASSERT_TRUE(driver->Click("ButtonServer0"));
    EXPECT_TRUE(Active("ButtonConnect"));  // and the server can be tried again
}

}  // namespace
