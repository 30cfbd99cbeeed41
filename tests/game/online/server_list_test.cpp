// The server list as the garage reads it: records that do not hold are skipped, the version
// and room checks decide who may join.
#include "game/online/server_list.h"

#include <gtest/gtest.h>

#include <string>

#include "game/online/game_server_settings.h"

using namespace game;

namespace {

TEST(ServerList, TheBuiltInListHoldsFourServersOfFifteen) {
    const auto list = ServerList::Parse(GameServerSettings::BuiltInList());
    ASSERT_EQ(list.size(), 4u);  // the trailing "~" adds no record
    EXPECT_EQ(list[0].name, "USA Server 1");
    EXPECT_EQ(list[0].port, 23);
    EXPECT_EQ(list[0].players, 3);
    EXPECT_EQ(list[0].maxPlayers, 15);
    EXPECT_EQ(list[1].name, "EU Server 1");
    // The entries alternate between two hosts: the first and third share one, the second and
    // fourth the other.
    EXPECT_EQ(list[0].address, list[2].address);
    EXPECT_EQ(list[1].address, list[3].address);
    EXPECT_NE(list[0].address, list[1].address);
    for (const auto& r : list) EXPECT_EQ(r.version, "1.7");
}

// Operator values are put into the same text that Parse later splits, so a host containing "|" or
// "~" could add fields or whole records. ApplyCommandLine returns one message for each refused
// value and applies the others.
TEST(ServerList, TheOperatorSetsTheBuiltInHosts) {
    const auto refused = GameServerSettings::ApplyCommandLine(
        {"usa-server=203.0.113.7", "eu-server=eu.game.test", "eu-server=bad|host~X|1.2.3.4|23|0|15|1.7|"});
    ASSERT_EQ(refused.size(), 1u);  // the list's own separators are no host
    EXPECT_NE(refused[0].find("--eu-server"), std::string::npos);
    const auto list = ServerList::Parse(GameServerSettings::BuiltInList());
    // The hosts are static settings shared with the other tests. They are put back before the
    // assertions, because a failed ASSERT leaves the test at once; the list has already been
    // parsed and keeps the operator's hosts.
    GameServerSettings::Reset();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].address, "203.0.113.7");
    EXPECT_EQ(list[2].address, "203.0.113.7");
    EXPECT_EQ(list[1].address, "eu.game.test");  // the refused value left the good one
    EXPECT_EQ(list[3].address, "eu.game.test");
}

// A record needs six fields, with the date as an optional seventh. Name and address may not be
// empty, the port must lie in 1 to 65535, both player counts must be whole numbers that fit an int
// (99999999999 does not), and the version must read as one. A bad field drops its whole record;
// nothing is replaced by a default.
TEST(ServerList, RecordsThatDoNotHoldAreSkipped) {
    struct Case {
        const char* record;
        bool kept;
    } cases[] = {
        {"A|127.0.0.1|7777|3|15|1.7|12.12 07:40", true},
        {"A|127.0.0.1|7777|3|15|1.7", true},  // no date
        {"A|127.0.0.1|7777|3|15", false},     // short
        {"|127.0.0.1|7777|3|15|1.7|x", false},
        {"A|127.0.0.1|0|3|15|1.7|x", false},
        {"A|127.0.0.1|65535|3|15|1.7|x", true},
        {"A|127.0.0.1|65536|3|15|1.7|x", false},
        {"A|127.0.0.1|-1|3|15|1.7|x", false},
        {"A|127.0.0.1|77x|3|15|1.7|x", false},
        {"A|127.0.0.1|7777|three|15|1.7|x", false},
        {"A|127.0.0.1|7777|3||1.7|x", false},
        {"A|127.0.0.1|7777|3|99999999999|1.7|x", false},
        {"A|127.0.0.1|7777|-3|15|1.7|x", false},
        {"A|127.0.0.1|7777|3|15|new|x", false},
        {"A|127.0.0.1|7777|3|15||x", false},
        {"A||7777|3|15|1.7|x", false},
        {"A|host;rm -rf|7777|3|15|1.7|x", false},
        {"A\nB|127.0.0.1|7777|3|15|1.7|x", false},
        {"<color=red>A</color>|::1|7777|3|15|1.7|x", true},  // shown escaped
    };
    for (const Case& c : cases) EXPECT_EQ(ServerList::Parse(c.record).size(), c.kept ? 1u : 0u) << c.record;
    // The other fields are valid, so only the name, one byte over the limit, can be the reason for
    // the skip.
    EXPECT_EQ(ServerList::Parse(std::string(ServerList::kMaxNameBytes + 1, 'n') + "|h|1|0|1|1.7|x").size(),
              0u);
    // A file with one record a line reads the same.
    EXPECT_EQ(ServerList::Parse("A|h|1|0|1|1.7|x~\nB|h|2|0|1|1.7|x~\n").size(), 2u);
    // Empty pieces between separators are no records, so these give an empty list and not blank
    // servers.
    EXPECT_TRUE(ServerList::Parse("").empty());
    EXPECT_TRUE(ServerList::Parse("~~~").empty());
}

// All 150 records are valid and differ in name and port. Reading stops at the limit and keeps the
// earliest, S0 to S99, so the last name shows which end was cut off.
TEST(ServerList, AtMostAHundredRecordsAreRead) {
    std::string text;
    for (int i = 0; i < 150; ++i) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely about "S" + std::to_string(i).
        text += 'S';
        text += std::to_string(i);
        text += "|127.0.0.1|";
        text += std::to_string(1000 + i);
        text += "|0|15|1.7|x~";
    }
    const auto list = ServerList::Parse(text);
    ASSERT_EQ(list.size(), ServerList::kMaxRecords);
    EXPECT_EQ(list.back().name, "S99");
}

TEST(ServerList, TheVersionAndRoomDecideWhoMayJoin) {
    // The date is left out, as Judge needs only the version and the two counts.
    auto server = [](const char* version, int players, int most) {
        return ServerRecord{"S", "127.0.0.1", 7777, players, most, version};
    };
    // zeroMaxIsOpen matters only when the maximum is 0: an empty 0/0 server is Full without it and
    // Join with it. At 15/15 the flag changes nothing. A last free place, 14/15, still lets the
    // player in.
    struct Case {
        const char* game;
        ServerRecord server;
        bool zeroMaxIsOpen;
        ServerVerdict verdict;
    } cases[] = {
        {"1.7", server("1.7", 3, 15), false, ServerVerdict::Join},
        {"1.7", server("1.7.1", 3, 15), false, ServerVerdict::Update},  // 170 < 171
        {"1.10", server("1.9", 3, 15), false, ServerVerdict::Update},   // 110 < 190: digits, not parts
        {"1.7.1", server("1.7", 3, 15), false, ServerVerdict::Join},
        {"1.7", server("1.7", 14, 15), false, ServerVerdict::Join},
        {"1.7", server("1.7", 15, 15), false, ServerVerdict::Full},
        {"1.7", server("1.7", 15, 15), true, ServerVerdict::Full},
        {"1.7", server("1.7", 0, 0), false, ServerVerdict::Full},
        {"1.7", server("1.7", 0, 0), true, ServerVerdict::Join},
        {"1.7", server("1.9", 15, 15), false, ServerVerdict::Update},  // the version is asked first
    };
    // The order of the checks shows in the last case: 170 < 190 gives Update although 15/15 would
    // also be Full, so a player with an old game is told to update and not to wait for room.
    for (const Case& c : cases)
        EXPECT_EQ(ServerList::Judge(c.server, c.game, c.zeroMaxIsOpen), c.verdict)
            << c.game << " against " << c.server.version << " " << c.server.players << "/"
            << c.server.maxPlayers;
}

}  // namespace
