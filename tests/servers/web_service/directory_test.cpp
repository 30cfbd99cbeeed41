// The live directory: game servers report with the token, games read the list format.
#include <gtest/gtest.h>

#include "servers/common/server_listing.h"
#include "web_fixture.h"

using namespace servers;
using namespace servers::testing;

namespace {

// Tests the server directory from outside: a report is posted to one path with the token in a
// header, and the list is read back from the other as text whose records end in "~" and whose
// fields are split by "|". Time comes from the fixture's clock, which a test moves by hand, so
// expiry is checked without sleeping. The name and host rules are also tested directly, without a
// running service.
const std::string kList = "/Torvanell/TorvanellBD.php";
const std::string kBeat = "/directory/heartbeat";

class Directory : public WebBackendTest {};

// With the first report at second 0, EU 2 reports at 10 and EU 1 again at 20. At 45 EU 1 is 25 s
// old and still listed, while EU 2 is 35 s old and gone; at 55 EU 1 has reached 35 s and the list
// is empty.
TEST_P(Directory, ListsTheReportedServersAndDropsTheSilentOnes) {
    RunningWeb web(DatabaseUrl(), files_, clock_);
    WebClient client(web.base(), files_.cert());
    const engine::HttpHeaders token = {{"X-Directory-Token", files_.token}};

    EXPECT_EQ(client.Post(kList, {{"command", "getServersOnline"}}).body, "");
    ASSERT_EQ(client.Post(kBeat, Beat("EU 1", 7777, 3, 15), token).body, "ok");
    clock_ += 10;
    // The listed address is the one the server names, whoever sent the post.
    ASSERT_EQ(client.Post(kBeat, Beat("EU 2", 7778, 0, 0, "1.8", "eu2.example.net"), token).body, "ok");
    // 1 800 000 000 s is 15.01.2027 08:00:00 UTC.
    EXPECT_EQ(client.Post(kList, {{"command", "getServersOnline"}}).body,
              "EU 1|127.0.0.1|7777|3|15|1.7|15.01 08:00~EU 2|eu2.example.net|7778|0|0|1.8|15.01 08:00~");

    // A new count replaces the old one; the first stays first.
    clock_ += 10;
    ASSERT_EQ(client.Post(kBeat, Beat("EU 1", 7777, 4, 15), token).body, "ok");
    // The 27 characters end inside the version, so the time field is left out of the comparison.
    EXPECT_EQ(client.Post(kList, {{"command", "getServersOnline"}}).body.substr(0, 27),
              "EU 1|127.0.0.1|7777|4|15|1.");

    // 30 s after its last report a server is gone.
    clock_ += 25;
    // rfind with position 0 matches only at the start of the text, so this is a prefix test.
    EXPECT_EQ(client.Post(kList, {{"command", "getServersOnline"}}).body.rfind("EU 1|", 0), 0u);
    EXPECT_EQ(client.Post(kList, {{"command", "getServersOnline"}}).body.find("EU 2"), std::string::npos);
    clock_ += 10;
    EXPECT_EQ(client.Post(kList, {{"command", "getServersOnline"}}).body, "");
}

TEST_P(Directory, RefusesWrongTokensAndForgedFields) {
    RunningWeb web(DatabaseUrl(), files_, clock_);
    WebClient client(web.base(), files_.cert());
    const engine::HttpHeaders token = {{"X-Directory-Token", files_.token}};

    EXPECT_EQ(client.Post(kBeat, Beat("EU 1", 7777, 1)).status, 403);
    // The right token with one character added must fail, so a match on its beginning is not
    // enough.
    EXPECT_EQ(client.Post(kBeat, Beat("EU 1", 7777, 1), {{"X-Directory-Token", files_.token + "0"}}).status,
              403);
    EXPECT_EQ(client.Post(kBeat, Beat("EU 1", 7777, 1), {{"X-Directory-Token", ""}}).status, 403);

    struct Case {
        const char* why;
        engine::FormFields fields;
    };
    // The first name would close its own record and add a second server to the list if it were
    // stored as sent. Limits are tried one step outside: 41 characters where 40 are allowed, port
    // 65536 where 65535 is the highest. "\x01" is joined to "1" at run time because a hex escape
    // would swallow the digit.
    const Case forged[] = {
        {"record separator", Beat("EU~Fake|1.2.3.4|1|0|99|1.0|x", 7777, 1)},
        {"field separator", Beat("EU|1", 7777, 1)},
        {"line break", Beat("EU\n1", 7777, 1)},
        {"control character", Beat(std::string("EU\x01") + "1", 7777, 1)},
        {"C1 control in UTF-8", Beat("EU\xc2\x85", 7777, 1)},
        {"broken UTF-8", Beat("EU\xc3", 7777, 1)},
        {"empty name", Beat("", 7777, 1)},
        {"blank name", Beat("   ", 7777, 1)},
        {"name too long", Beat(std::string(41, 'n'), 7777, 1)},
        {"address with separator", Beat("EU 1", 7777, 1, 16, "1.7", "1.2.3.4|9")},
        {"port 0", Beat("EU 1", 0, 1)},
        {"port too big", Beat("EU 1", 65536, 1)},
        {"negative players",
         {{"name", "EU 1"},
          {"address", "a"},
          {"port", "1"},
          {"players", "-1"},
          {"max", "2"},
          {"version", "1.7"}}},
        {"version no version", Beat("EU 1", 7777, 1, 16, "1.7~")},
        {"field missing", {{"name", "EU 1"}, {"address", "a"}, {"port", "1"}, {"players", "1"}}},
        {"field twice",
         {{"name", "EU 1"},
          {"name", "EU 2"},
          {"address", "a"},
          {"port", "1"},
          {"players", "1"},
          {"max", "2"},
          {"version", "1.7"}}},
    };
    // The token is valid here, so the 400 comes from the fields and not from the token check.
    for (const Case& c : forged) EXPECT_EQ(client.Post(kBeat, c.fields, token).status, 400) << c.why;
    // An empty list shows that no refused report was stored in part.
    EXPECT_EQ(client.Post(kList, {{"command", "getServersOnline"}}).body, "");

    // Text beyond ASCII is fine.
    EXPECT_EQ(client.Post(kBeat, Beat("Сервер 1", 7777, 1), token).status, 200);
}

TEST_P(Directory, AnswersTheOpponentServiceAndRefusesUnknownCommands) {
    RunningWeb web(DatabaseUrl(), files_, clock_, {}, "opponents.example.net:26951");
    WebClient client(web.base(), files_.cert());
    // The address is configured as host:port but answered as host|port.
    EXPECT_EQ(client.Post(kList, {{"command", "getServerPvp"}}).body, "opponents.example.net|26951");
    EXPECT_EQ(client.Post(kList, {{"command", "dropTables"}}).status, 400);
    EXPECT_EQ(client.Post(kList, {}).status, 400);
    // The path answers POST only; a GET finds nothing there.
    EXPECT_EQ(client.Get(kList).status, 404);
}

// Past one machine: a server that reports to one instance is listed by the other.
TEST_P(Directory, TwoInstancesOnOneDatabaseServeOneDirectory) {
    RunningWeb one(DatabaseUrl(), files_, clock_);
    RunningWeb two(DatabaseUrl(), files_, clock_);
    WebClient toOne(one.base(), files_.cert()), toTwo(two.base(), files_.cert());
    // The list is read from the other instance right after this report, with no wait in between.
    ASSERT_EQ(toOne.Post(kBeat, Beat("Far", 7000, 2), {{"X-Directory-Token", files_.token}}).body, "ok");
    EXPECT_EQ(
        toTwo.Post(kList, {{"command", "getServersOnline"}}).body.rfind("Far|127.0.0.1|7000|2|16|1.7|", 0),
        0u);
}

TEST(ServerListing, NamesAndHosts) {
    EXPECT_TRUE(ServerListing::IsListableName("USA Server 1"));
    EXPECT_TRUE(ServerListing::IsListableName(std::string(40, 'n')));
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_FALSE(
        ServerListing::IsListableName("a\xe2\x80\xa8"
                                      "b"));                  // a line separator
    EXPECT_FALSE(ServerListing::IsListableName("\xc0\xaf"));  // an overlong "/"
    EXPECT_TRUE(ServerListing::IsListableHost("::1"));
    EXPECT_FALSE(ServerListing::IsListableHost("host name"));
    EXPECT_FALSE(ServerListing::IsListableHost(""));
}

// Each TEST_P above runs once per database; the plain ServerListing test runs once.
INSTANTIATE_TEST_SUITE_P(Backends, Directory, ::testing::Values("sqlite", "postgresql"), BackendName);

}  // namespace
