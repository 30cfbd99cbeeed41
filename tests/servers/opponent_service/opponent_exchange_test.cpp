// What the service answers, over a real connection, on both databases.
#include <gtest/gtest.h>

#include "service_fixture.h"

using namespace servers;
using namespace servers::testing;

namespace {

// Talks to a running service as a game client would, once per database name: greet, register,
// upload, request. The greeting comes first because it supplies the identifier every later packet
// carries. Answers are read in the order the packets were sent, so one left unread would be taken
// for the answer to the next packet. Registering or uploading also ties a connection to a player,
// whose own vehicle it is then not offered; tests that need an unrestricted view ask from a fresh
// connection.
class OpponentExchange : public BackendTest {};

TEST_P(OpponentExchange, GreetsRegistersAndTellsNewFromKnownPlayers) {
    RunningService service(EmptyDatabase(GetParam(), folder_));
    WireClient a(service.port());
    auto greeting = a.Receive();
    ASSERT_TRUE(greeting);
    // The greeting is read by hand here to check its layout: the number 1, a text, then the
    // client's identifier. The frame's length is no longer in front when Receive returns it.
    game::opponents::Packet g(*greeting);
    EXPECT_EQ(g.ReadInt(), 1);
    EXPECT_EQ(g.ReadString(), "Successful connection");
    // A missing identifier becomes 0, which the next check rejects.
    a.myId = g.ReadInt().value_or(0);
    EXPECT_GT(a.myId, 0);

    a.Send(Registration(a.myId, "Alice", "uid-alice"));
    EXPECT_EQ(StatusOf(a.Receive()), "Successfully registered");
    // The player identifier decides, not the name: a new name with a known identifier is still a
    // known player.
    a.Send(Registration(a.myId, "Alice2", "uid-alice"));
    EXPECT_EQ(StatusOf(a.Receive()), "User already registered");
    // The connection stays open after an answer.
    a.Send(Request(a.myId, 100));
    EXPECT_EQ(OpponentOf(a.Receive()).vehicle, "There is no suitable opponent");

    WireClient b(service.port());
    EXPECT_NE(b.Greet(), a.myId);  // each connection its own identifier
    // Only the first registration counts; the repeated one adds nothing.
    EXPECT_EQ(service.counters().registered, 1);
}

TEST_P(OpponentExchange, UploadIsCheckedAndStrengthComputedByTheService) {
    RunningService service(EmptyDatabase(GetParam(), folder_));
    WireClient a(service.port());
    a.Greet();
    // An upload before the registration is refused as not registered.
    a.Send(Upload(a.myId, "uid-a", BlockRow(4)));
    EXPECT_EQ(StatusOf(a.Receive()), "User not registered");

    a.Send(Registration(a.myId, "Alice", "uid-a"));
    EXPECT_EQ(StatusOf(a.Receive()), "Successfully registered");
    struct Case {
        std::string vehicle;
        const char* status;
    };
    // A block is a name and seven numbers with decimal commas, separated by colons and closed by
    // "|". The last three rows try the limit of 500 blocks and then leave a small vehicle as the
    // latest upload.
    const Case cases[] = {
        {"Block_x1:0,00:0,00:1,00:0,00:0,00:0,00", "Error vehicle received"},  // seven fields
        {"Unknown_block:0,00:0,00:1,00:0,00:0,00:0,00:1,00|", "Error vehicle received"},
        {"../Cabina:0,00:0,00:1,00:0,00:0,00:0,00:1,00|", "Error vehicle received"},
        {"Block_x1:0,00:0,00:99999,00:0,00:0,00:0,00:1,00|", "Error vehicle received"},  // too far
        {"Block_x1:0,00:0,00:1.00:0,00:0,00:0,00:1,00|", "Error vehicle received"},      // a point
        {BlockRow(501), "Error vehicle received"},
        {BlockRow(500), "Vehicle received"},
        {BlockRow(4), "Vehicle received"},
    };
    for (const Case& c : cases) {
        // 999999 is the strength the client claims; the stored 200 below shows that it is not
        // used.
        a.Send(Upload(a.myId, "uid-a", c.vehicle, 999999));
        EXPECT_EQ(StatusOf(a.Receive()), c.status) << c.vehicle.substr(0, 60);
    }
    // The latest upload counts, with the strength the service worked out (cabin 400 + 4 x 100) / 4.
    auto stored = service.store().VehicleOf("uid-a");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->strength, 200);
    EXPECT_EQ(stored->vehicle, BlockRow(4));
    // Only the two accepted vehicles count, not the six faulty ones or the upload before
    // registration.
    EXPECT_EQ(service.counters().uploads, 2);
}

TEST_P(OpponentExchange, RequestGetsTheNearestOtherVehicleByteForByte) {
    RunningService service(EmptyDatabase(GetParam(), folder_));
    // Strengths 125, 200 and 300; the odd spacing of the string's numbers must survive.
    const std::string odd = "Block_x1: 0,00 :0,00:1,00:0,00:0,00:0,00:1,00|";
    const struct {
        const char* uid;
        const char* name;
        std::string vehicle;
    } players[] = {{"u125", "Ann", odd}, {"u200", "Bob", BlockRow(4)}, {"u300", "Кира", BlockRow(8)}};
    // Both packets go out before either answer is read: the service must handle them in order, or
    // the upload would find no registered player.
    for (const auto& p : players) {
        WireClient c(service.port());
        c.Greet();
        c.Send(Registration(c.myId, p.name, p.uid));
        c.Send(Upload(c.myId, p.uid, p.vehicle));
        EXPECT_EQ(StatusOf(c.Receive()), "Successfully registered");
        EXPECT_EQ(StatusOf(c.Receive()), "Vehicle received");
    }
    WireClient asker(service.port());
    asker.Greet();
    // Nearest strength wins: 170 is 45 from 125 but 30 from 200, so Bob. 250 is 50 from both 200
    // and 300, and the tie goes up. Requests below 125 or above 300 get the vehicle at that end.
    const struct {
        int32_t asked;
        int32_t strength;
        const char* name;
    } cases[] = {{0, 125, "Ann"},    {130, 125, "Ann"},   {170, 200, "Bob"},
                 {250, 300, "Кира"}, {5000, 300, "Кира"}, {-7, 125, "Ann"}};
    for (const auto& c : cases) {
        asker.Send(Request(asker.myId, c.asked));
        Opponent o = OpponentOf(asker.Receive());
        EXPECT_EQ(o.strength, c.strength) << c.asked;
        EXPECT_EQ(o.name, c.name) << c.asked;
    }
    asker.Send(Request(asker.myId, 130));
    EXPECT_EQ(OpponentOf(asker.Receive()).vehicle, odd);

    // A connection that registered or uploaded never meets its own vehicle.
    WireClient bob(service.port());
    bob.Greet();
    bob.Send(Registration(bob.myId, "Bob", "u200"));
    // Takes the registration's answer off the connection, so the next one read is the opponent.
    bob.Receive();
    // Bob's own vehicle matches 200 exactly, so only leaving it out can give another name.
    bob.Send(Request(bob.myId, 200));
    EXPECT_NE(OpponentOf(bob.Receive()).name, "Bob");
}

TEST_P(OpponentExchange, NoOpponentAnswerAndStatusLayout) {
    RunningService service(EmptyDatabase(GetParam(), folder_));
    WireClient a(service.port());
    a.Greet();
    a.Send(Registration(a.myId, "Solo", "uid-solo"));
    a.Receive();
    a.Send(Upload(a.myId, "uid-solo", BlockRow(2)));
    auto received = a.Receive();
    // Identifier, count and "Vehicle received": 4 + 4 + 16 bytes.
    ASSERT_TRUE(received);
    EXPECT_EQ(received->size(), 24u);
    a.Send(Request(a.myId, 150));  // only its own vehicle is stored
    auto answer = a.Receive();
    Opponent o = OpponentOf(answer);
    // Having no opponent uses the same layout as finding one: strength 0, the message in place of
    // the vehicle, and an empty name.
    EXPECT_EQ(o.strength, 0);
    EXPECT_EQ(o.vehicle, "There is no suitable opponent");
    EXPECT_EQ(o.name, "");
}

TEST_P(OpponentExchange, VehiclesBeyondTheMemoryBudgetAreReadFromTheDatabase) {
    ServiceOptions o = RunningService::Defaults();
    // With no memory for vehicles, choosing the nearest must still work while the vehicle itself
    // comes from the database.
    o.memoryMegabytes = 0;
    RunningService service(EmptyDatabase(GetParam(), folder_), o);
    for (const auto& [uid, vehicle] : {std::pair{"u200", BlockRow(4)}, std::pair{"u300", BlockRow(8)}}) {
        WireClient c(service.port());
        c.Greet();
        c.Send(Registration(c.myId, uid, uid));
        c.Send(Upload(c.myId, uid, vehicle));
        EXPECT_EQ(StatusOf(c.Receive()), "Successfully registered");
        EXPECT_EQ(StatusOf(c.Receive()), "Vehicle received");
    }
    WireClient own(service.port());
    own.Greet();
    own.Send(Registration(own.myId, "u300", "u300"));
    own.Receive();
    // 300 is nearest to 290 but belongs to this connection's player, so the answer is 200. The
    // unregistered connection below gets the 300.
    own.Send(Request(own.myId, 290));
    Opponent o1 = OpponentOf(own.Receive());
    EXPECT_EQ(o1.name, "u200");
    EXPECT_EQ(o1.vehicle, BlockRow(4));
    WireClient other(service.port());
    other.Greet();
    other.Send(Request(other.myId, 290));
    EXPECT_EQ(OpponentOf(other.Receive()).vehicle, BlockRow(8));
}

// A table written before vehicles had revisions: its rows are served as they are.
TEST_P(OpponentExchange, VehiclesStoredBeforeRevisionsAreServed) {
    // The address is kept because the database is opened twice: here to write the old tables, then
    // by the service. The inner block closes the first connection before the service starts.
    const std::string url = EmptyDatabase(GetParam(), folder_);
    {
        std::string error;
        auto db = Database::Open(url, error);
        ASSERT_TRUE(db) << error;
        for (const std::string& sql :
             {std::string("CREATE TABLE players (uid TEXT PRIMARY KEY, name TEXT NOT NULL, "
                          "app_id TEXT NOT NULL, money BIGINT NOT NULL)"),
              "CREATE TABLE vehicles (uid TEXT PRIMARY KEY, name TEXT NOT NULL, vehicle " +
                  std::string(db->BlobType()) +
                  " NOT NULL, strength INTEGER NOT NULL, app_id TEXT NOT NULL)"})
            ASSERT_TRUE(db->Run(sql).ok) << sql;
        ASSERT_TRUE(db->Run("INSERT INTO players VALUES ('old', 'Old', 'app', 0)").ok);
        // The vehicle is passed as a binary parameter to suit its column, whose type name differs
        // between databases. 175 is what the service would work out for three blocks: (400 + 3 x
        // 100) / 4.
        ASSERT_TRUE(
            db->Run("INSERT INTO vehicles VALUES ('old', 'Old', $1, 175, 'app')", {SqlBlob{BlockRow(3)}}).ok);
    }
    RunningService service(url);
    WireClient a(service.port());
    a.Greet();
    a.Send(Request(a.myId, 170));
    EXPECT_EQ(OpponentOf(a.Receive()).vehicle, BlockRow(3));
    // and an upload over it counts as the newer one
    a.Send(Upload(a.myId, "old", BlockRow(5)));
    EXPECT_EQ(StatusOf(a.Receive()), "Vehicle received");
    // A second connection is needed: the first has uploaded as "old" and would not be offered that
    // vehicle.
    WireClient b(service.port());
    b.Greet();
    b.Send(Request(b.myId, 170));
    EXPECT_EQ(OpponentOf(b.Receive()).vehicle, BlockRow(5));
}

INSTANTIATE_TEST_SUITE_P(Backends, OpponentExchange, ::testing::Values("sqlite", "postgresql"), BackendName);

}  // namespace
