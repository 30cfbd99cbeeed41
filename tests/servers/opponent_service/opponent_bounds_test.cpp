// What the service refuses, and that it goes on serving everyone else.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/online/opponent_protocol.h"
#include "service_fixture.h"

using namespace servers;
using namespace servers::testing;

namespace {

// Runs a service on an empty database, once per database name, and sends it bad packets through a
// client connection. A refused packet gets no answer, so each test ends its bad packets with an
// ordinary request: its answer arriving next shows that nothing was sent for the refusals and that
// the connection survived them. The refusal counter then gives their exact number, so a bad packet
// added to a test must be added to that count too.
class OpponentBounds : public BackendTest {};

TEST_P(OpponentBounds, TextsOverTheirBoundsAreRefusedAndTheConnectionStays) {
    RunningService service(EmptyDatabase(GetParam(), folder_));
    WireClient a(service.port());
    a.Greet();
    const std::string name24 = "Двадцать_четыре_буквы_ok";  // 24 characters, 45 bytes
    // The limits are tried on both sides: 24 and 25 characters for the name, 128 and 129 for the
    // player and application identifiers. Each accepted row has a player identifier of its own,
    // since a repeated one would be answered "User already registered".
    const struct {
        std::string name, uid, app;
        bool taken;
    } cases[] = {
        {name24, "u1", "app", true},
        {name24 + "x", "u2", "app", false},
        {"", "u3", "app", false},
        {"Bad\xff", "u4", "app", false},
        {"Bob", std::string(128, 'u'), "app", true},
        {"Bob", std::string(129, 'u'), "app", false},
        {"Bob", "", "app", false},
        {"Bob", "u5", std::string(128, 'a'), true},
        {"Bob", "u6", std::string(129, 'a'), false},
    };
    for (const auto& c : cases) {
        a.Send(Registration(a.myId, c.name, c.uid, 1, c.app));
        // Only accepted rows are waited for; a refused one has no answer to read.
        if (c.taken) {
            EXPECT_EQ(StatusOf(a.Receive()), "Successfully registered") << c.name << " " << c.uid.size();
        }
    }
    // Refusals send nothing: the next answer is the request's.
    a.Send(Request(a.myId, 1));
    EXPECT_EQ(OpponentOf(a.Receive()).vehicle, "There is no suitable opponent");
    // One for each row marked false.
    EXPECT_EQ(service.counters().refused, 6);
}

TEST_P(OpponentBounds, SenderMustBeTheGreetedClientAndPacketsMustRead) {
    RunningService service(EmptyDatabase(GetParam(), folder_));
    WireClient a(service.port());
    a.Greet();
    a.Send(Registration(a.myId + 1, "Eve", "uid-eve"));  // another client's identifier
    game::opponents::Packet truncated(3);
    truncated.WriteInt(a.myId);  // no strength
    a.Send(std::move(truncated));
    game::opponents::Packet unknown(9);
    unknown.WriteInt(a.myId);
    a.Send(std::move(unknown));
    // The length 1 in four little-endian bytes, then the single byte 7: a complete frame, but too
    // short for the four-byte number that opens a packet.
    a.SendRaw({1, 0, 0, 0, 7});  // a frame of one byte
    a.Send(Request(a.myId, 1));
    EXPECT_EQ(OpponentOf(a.Receive()).vehicle, "There is no suitable opponent");
    // The wrong sender, the packet cut short, the unknown number and the one-byte frame.
    EXPECT_EQ(service.counters().refused, 4);
    EXPECT_EQ(service.counters().registered, 0);
}

// Without this line the TEST_P bodies above would not run; each runs once per name, which it reads
// with GetParam().
INSTANTIATE_TEST_SUITE_P(Backends, OpponentBounds, ::testing::Values("sqlite", "postgresql"), BackendName);

// Abuse on the connection itself; the database plays no part.
class OpponentAbuse : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
        game::BlockCatalog::ClearCache();
    }
    TempFolder folder_{"bb-opponents"};
};

TEST_F(OpponentAbuse, OversizedFrameFloodAndSilenceCloseOnlyTheirConnection) {
    ServiceOptions o = RunningService::Defaults();
    o.idleSeconds = 0.5;
    o.maxPacketsPerSecond = 20;
    RunningService service(EmptyDatabase("sqlite", folder_), o);

    // Its half second of allowed silence runs while the other two misbehave, so a slow step added
    // before its request would get it closed too early.
    WireClient bystander(service.port());
    bystander.Greet();

    WireClient big(service.port());
    big.Greet();
    const uint32_t tooLong = game::opponents::ProtocolLimits::kMaxFrameBody + 1;
    // Announces one byte more than the limit, low byte first, but sends only four bytes of body.
    // The service has to refuse on the announced length, without waiting for the rest.
    big.SendRaw({uint8_t(tooLong), uint8_t(tooLong >> 8), uint8_t(tooLong >> 16), 0, 3, 0, 0, 0});
    EXPECT_TRUE(big.ClosedByService());

    WireClient flood(service.port());
    flood.Greet();
    std::vector<uint8_t> burst;
    for (int i = 0; i < 200; ++i) {
        auto p = Request(flood.myId, i);
        // SendRaw sends bytes as they are, so each packet's length must be written before its
        // bytes are copied.
        p.WriteLength();
        burst.insert(burst.end(), p.ToArray().begin(), p.ToArray().end());
    }
    // One write, so that the 200 requests arrive together, far over the 20 allowed per second.
    flood.SendRaw(burst);
    int answered = 0;
    while (flood.Receive()) ++answered;
    EXPECT_LE(answered, 41);  // at most the burst allowance, then the door

    // The bystander is still served, then closed once it says nothing for half a second.
    bystander.Send(Request(bystander.myId, 1));
    EXPECT_EQ(OpponentOf(bystander.Receive()).vehicle, "There is no suitable opponent");
    EXPECT_TRUE(bystander.ClosedByService());
    // The oversized frame and the flood; closing the silent bystander is not counted as a refusal.
    EXPECT_EQ(service.counters().refused, 2);
}

TEST_F(OpponentAbuse, ConnectionsBeyondTheLimitAreTurnedAway) {
    ServiceOptions o = RunningService::Defaults();
    o.maxConnections = 2;
    RunningService service(EmptyDatabase("sqlite", folder_), o);
    WireClient a(service.port()), b(service.port());
    EXPECT_GT(a.Greet(), 0);
    EXPECT_GT(b.Greet(), 0);
    WireClient c(service.port());
    // The third client does not even get a greeting.
    EXPECT_FALSE(c.Receive());
    a.Close();
    // Once a place is free a new client is greeted again.
    std::optional<int32_t> greeted;
    // The service notices the closed connection in its own time, so new clients keep trying, 20 ms
    // apart, for up to 30 seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!greeted && std::chrono::steady_clock::now() < until) {
        WireClient d(service.port());
        if (int32_t id = d.Greet(); id > 0)
            greeted = id;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(greeted);
    // At least one, not exactly one: attempts made before the place was free may have been turned
    // away as well.
    EXPECT_GE(service.counters().refused, 1);
}

TEST_F(OpponentAbuse, StopAnswersWhatArrivedThenCloses) {
    // Declared before the service, so it is destroyed after it and captures its log from start to
    // end.
    engine::LogCapture log;
    RunningService service(EmptyDatabase("sqlite", folder_));
    WireClient a(service.port());
    a.Greet();
    a.Send(Request(a.myId, 1));
    EXPECT_TRUE(a.Receive());
    // The database's answers too, which come from the workers. One write, so the service reads
    // all three at once; it has once the first is in a worker's hands.
    std::vector<uint8_t> three;
    for (auto p : {Request(a.myId, 2), Registration(a.myId, "Late", "uid-late"),
                   Upload(a.myId, "uid-late", BlockRow(2))}) {
        p.WriteLength();
        const auto bytes = p.ToArray();
        three.insert(three.end(), bytes.begin(), bytes.end());
    }
    a.SendRaw(three);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!log.Contains("registered") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    service.Stop();
    // The answers come in the order of the packets, although the last two wait for the database.
    EXPECT_EQ(OpponentOf(a.Receive()).vehicle, "There is no suitable opponent");
    EXPECT_EQ(StatusOf(a.Receive()), "Successfully registered");
    EXPECT_EQ(StatusOf(a.Receive()), "Vehicle received");
    EXPECT_TRUE(a.ClosedByService());
    // The service must have ended before the log is searched for its closing line.
    service.Join();
    EXPECT_TRUE(log.Contains("closed: service stopping"));
}

TEST_F(OpponentAbuse, AConnectionCheckThatHangsUpIsLoggedAsSuch) {
    engine::LogCapture log;
    RunningService service(EmptyDatabase("sqlite", folder_));
    {
        // Closing a TCP socket with unread data can reach the other side as a reset. The last
        // check makes sure that this is not logged as one.
        WireClient probe(service.port());  // connects and goes, the greeting unread
    }
    // The contrast: this client sends a packet before it leaves, so its closing line must not say
    // "before any packet".
    WireClient a(service.port());
    a.Greet();
    a.Send(Request(a.myId, 1));
    a.Receive();
    a.Close();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (log.Count("closed:") < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(log.Count("closed: closed by the client before any packet"), 1u);
    EXPECT_EQ(log.Count("closed:"), 2u);
    EXPECT_EQ(log.Count("reset"), 0u);
}

}  // namespace
