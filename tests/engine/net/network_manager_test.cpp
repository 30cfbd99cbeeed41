// A server and clients in one world over loopback: every object reaches every client (late
// joiners too) and goes when its owner leaves; variables travel as full states and as masks
// of changes with their hooks; commands count only from the owner; remote calls reach all.
#include "engine/net/network_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/network_identity.h"

using namespace engine;

namespace {

// Serves as both ends of each exchange: the same class runs as the server's copy and as the
// clients' copies. The order in which the variables are declared sets their bits in dirtyMask():
// health is 0b001 and position 0b100, with label between, so moving one breaks the mask checks
// below.
class Probe : public NetworkBehaviour {
public:
    // hookValues is declared further down and is not yet built when this line runs, so the hook
    // may be called only after construction.
    SyncVar<int32_t> health{this, 0, [this](const int32_t& v) { hookValues.push_back(v); }};
    SyncVar<std::string> label{this};
    SyncVar<Vector3> position{this};
    std::vector<int32_t> hookValues;
    std::vector<std::string> calls;
    uint32_t lastSender = 0;

    Probe() {
        setLabel_ =
            RegisterCommand("CmdSetLabel", net::Channel::Reliable, [this](NetReader& r, uint32_t sender) {
                std::string text = r.String(64);
                // A message that can't be read whole leaves lastSender and label as they were.
                if (r.failed()) return;
                lastSender = sender;
                label.Set(text);
            });
        // Each message carries the whole position, not a step from the last one, so one lost on
        // the unreliable channel is made good by the next.
        move_ = RegisterCommand("CmdMove", net::Channel::Unreliable, [this](NetReader& r, uint32_t) {
            Vector3 p;
            r.Read(p);
            if (!r.failed()) position.Set(p);
        });
        call_ = RegisterRpc("RpcCall", [this](NetReader& r) { calls.push_back(r.String()); });
    }
    // These three only send; the handler registered under the same number does the work.
    // SetLabel("x") on a client runs the handler on the server's copy, whose label.Set("x") then
    // reaches the clients as a changed variable.
    void SetLabel(const std::string& text) { SendCommand(setLabel_, text); }
    void Move(Vector3 p) { SendCommand(move_, p); }
    void Call(const std::string& text) { SendRpc(call_, text); }
    std::string TypeName() const override { return "Probe"; }

private:
    uint8_t setLabel_, move_, call_;
};

constexpr const char* kTemplate = "Test/NetProbe";

class NetLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::RegisterTemplate(kTemplate, [](Transform* parent) {
            GameObject* o = World::current()->CreateObject("probe", parent);
            o->AddComponent<NetworkIdentity>();
            o->AddComponent<Probe>();
            return o;
        });
        server = std::make_unique<NetworkManager>(world);
        server->onlineScene.clear();
        server->playerTemplate = kTemplate;
        NetServerSettings s;
        s.bindAddress = "127.0.0.1";
        // Port 0 lets the system pick a free port, which Join() reads back from the server's
        // port().
        s.port = 0;
        // Two tests count on exactly 3: one fills the server, the other checks that slots come
        // free again.
        s.maxPlayers = 3;
        std::string error;
        ASSERT_TRUE(server->StartServer(s, error)) << error;
    }

    // Only begins to connect; the handshake needs steps of the world, so callers wait with
    // RunUntil(). The returned reference stays good as clients grows, because each manager lives
    // behind its own pointer.
    NetworkManager& Join() {
        auto c = std::make_unique<NetworkManager>(world);
        c->onlineScene.clear();
        c->playerTemplate = kTemplate;
        std::string error;
        EXPECT_TRUE(c->StartClient("127.0.0.1", server->port(), error)) << error;
        clients.push_back(std::move(c));
        return *clients.back();
    }

    // Steps the world in real time until the condition holds (at most 3 s).
    bool RunUntil(const std::function<bool()>& done) {
        // 600 rounds with a 5 ms sleep make about 3 s of wall time, while game time moves on by
        // 600/60 = 10 s. The condition is tested before the first step, so one that already holds
        // costs no frame.
        for (int i = 0; i < 600; ++i) {
            if (done()) return true;
            world.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    // The instance of object netId that a manager holds.
    static Probe* On(NetworkManager& m, uint32_t netId) {
        // Null means that the manager doesn't hold the object, which is how a removal is checked.
        // Tests that use the result directly first wait until the object has arrived.
        NetworkIdentity* id = m.Find(netId);
        return id ? id->GetComponent<Probe>() : nullptr;
    }
    static uint32_t OwnObject(NetworkManager& m) {
        for (NetworkIdentity* id : m.Objects())
            if (id->isLocalPlayer()) return id->netId();
        return 0;
    }

    // Declared first so that it is destroyed last: the managers are built on it and go before it,
    // the clients ahead of the server.
    World world;
    std::unique_ptr<NetworkManager> server;
    std::vector<std::unique_ptr<NetworkManager>> clients;
};

TEST_F(NetLoopback, EveryObjectReachesEveryClientAndGoesWithItsOwner) {
    NetworkManager& a = Join();
    ASSERT_TRUE(RunUntil([&] { return a.connected() && a.Objects().size() == 1; }));
    const uint32_t aId = OwnObject(a);
    ASSERT_NE(aId, 0u);
    On(*server, aId)->health.Set(40);
    On(*server, aId)->label.Set("first");
    // Waiting here puts the change behind us before b joins, so b can learn of it only from the
    // full state.
    ASSERT_TRUE(RunUntil([&] { return On(a, aId)->health == 40; }));

    // A late joiner gets the earlier object with its full state, and no hook for it.
    NetworkManager& b = Join();
    ASSERT_TRUE(RunUntil([&] { return b.Objects().size() == 2 && a.Objects().size() == 2; }));
    Probe* aSeenByB = On(b, aId);
    ASSERT_NE(aSeenByB, nullptr);
    EXPECT_EQ(aSeenByB->health.get(), 40);
    EXPECT_EQ(aSeenByB->label.get(), "first");
    EXPECT_TRUE(aSeenByB->hookValues.empty());
    EXPECT_FALSE(aSeenByB->identity()->isLocalPlayer());
    EXPECT_TRUE(On(a, aId)->identity()->isLocalPlayer());
    EXPECT_TRUE(On(*server, aId)->identity()->isServer());
    EXPECT_EQ(server->stats().playersSeen, 2u);

    // When a leaves, its object goes from the server and from b.
    a.Stop();
    ASSERT_TRUE(RunUntil([&] { return b.Objects().size() == 1 && server->Objects().size() == 1; }));
    EXPECT_EQ(On(b, aId), nullptr);
}

TEST_F(NetLoopback, ChangesCarryOnlyTheChangedVariablesAndRunHooks) {
    NetworkManager& a = Join();
    ASSERT_TRUE(RunUntil([&] { return a.Objects().size() == 1; }));
    const uint32_t id = OwnObject(a);
    Probe* s = On(*server, id);
    s->health.Set(7);
    // Once 7 is at the client the server has sent it, so the mask is empty again and the checks
    // below start from 0.
    ASSERT_TRUE(RunUntil([&] { return On(a, id)->health == 7; }));
    s->health.Set(7);  // unchanged: nothing to send
    EXPECT_EQ(s->dirtyMask(), 0u);
    s->position.Set(Vector3(1, 2, 3));
    EXPECT_EQ(s->dirtyMask(), 0b100u);  // third variable
    s->health.Set(9);
    // No step has run since the position changed, so both bits are still waiting: 0b100 plus 0b001
    // is 0b101.
    EXPECT_EQ(s->dirtyMask(), 0b101u);
    ASSERT_TRUE(RunUntil([&] { return On(a, id)->health == 9; }));
    EXPECT_EQ(On(a, id)->position.get(), Vector3(1, 2, 3));
    EXPECT_EQ(On(a, id)->hookValues, (std::vector<int32_t>{7, 9}));
}

TEST_F(NetLoopback, CommandsCountOnlyFromTheOwner) {
    NetworkManager& a = Join();
    NetworkManager& b = Join();
    ASSERT_TRUE(RunUntil([&] { return a.Objects().size() == 2 && b.Objects().size() == 2; }));
    const uint32_t aId = OwnObject(a);
    On(a, aId)->SetLabel("mine");
    On(a, aId)->Move(Vector3(4, 5, 6));  // the unreliable channel
    ASSERT_TRUE(RunUntil([&] { return On(b, aId)->label.get() == "mine"; }));
    ASSERT_TRUE(RunUntil([&] { return On(b, aId)->position.get() == Vector3(4, 5, 6); }));
    EXPECT_EQ(On(*server, aId)->lastSender, a.connection());

    // b's copy of a's object: the library drops the command before it leaves b.
    On(b, aId)->SetLabel("stolen");
    // A forged one that does leave: a raw peer that names a's object.
    std::string error;
    // A bare transport without a NetworkManager, so the test itself has to poll, say hello and
    // flush. The first message to come back counts as the welcome.
    auto raw = NetTransport::Connect("127.0.0.1", server->port(), error);
    ASSERT_TRUE(raw);
    uint32_t rawServer = 0;
    bool welcomed = false;
    ASSERT_TRUE(RunUntil([&] {
        std::vector<NetEvent> events;
        raw->Poll(events);
        for (auto& e : events) {
            if (e.type == NetEvent::Type::Connected) {
                rawServer = e.peer;
                raw->Send(rawServer, net::Channel::Reliable,
                          net::Encode(net::Hello{net::kProtocolVersion, ""}));
            }
            if (e.type == NetEvent::Type::Received) welcomed = true;
        }
        raw->Flush();
        return welcomed;
    }));
    NetWriter args;
    args.String("forged");
    // An unchanged label alone would also fit a command that never arrived; the counter going up
    // shows that it came and was refused.
    const uint64_t before = server->stats().commandsRejected;
    raw->Send(rawServer, net::Channel::Reliable, net::EncodeCommand({aId, 1, 0, args.Take()}));
    raw->Flush();
    ASSERT_TRUE(RunUntil([&] { return server->stats().commandsRejected > before; }));
    // Time for a label taken over by mistake to travel on to b before both are read.
    world.RunFrames(10);
    EXPECT_EQ(On(*server, aId)->label.get(), "mine");
    EXPECT_EQ(On(b, aId)->label.get(), "mine");

    // A peer that keeps breaking the rules is let go; the others stay.
    const std::vector<uint8_t> unreadable = {static_cast<uint8_t>(net::Kind::Command), 0xff};
    for (int i = 0; i < NetworkManager::kRefusalsBeforeDrop; ++i)
        raw->Send(rawServer, net::Channel::Reliable, unreadable);
    raw->Flush();
    bool rawGone = false;
    ASSERT_TRUE(RunUntil([&] {
        std::vector<NetEvent> events;
        raw->Poll(events);
        // events starts empty in each round, so the flag has to keep what an earlier round saw.
        for (auto& e : events) rawGone |= e.type == NetEvent::Type::Disconnected;
        raw->Flush();
        return rawGone;
    }));
    EXPECT_EQ(server->stats().clientsDisconnected, 1u);
    EXPECT_TRUE(a.connected());
    EXPECT_TRUE(b.connected());
}

TEST_F(NetLoopback, RemoteCallsReachEveryClientAfterTheChangesBeforeThem) {
    NetworkManager& a = Join();
    NetworkManager& b = Join();
    ASSERT_TRUE(RunUntil([&] { return a.Objects().size() == 2 && b.Objects().size() == 2; }));
    const uint32_t aId = OwnObject(a);
    Probe* s = On(*server, aId);
    s->sendInterval = 100;  // a change would wait long, but a call takes it along first
    // With the last send set far ahead of the clock, the regular sending can't carry the label, so
    // only the call can bring it.
    s->lastSendTime = 1e9f;
    s->label.Set("state");
    On(b, aId)->calls.clear();
    bool stateFirst = false;
    On(b, aId)->hookValues.clear();
    s->Call("hello");
    ASSERT_TRUE(RunUntil([&] { return On(a, aId)->calls.size() == 1 && On(b, aId)->calls.size() == 1; }));
    // Read without another step after the call was seen, so the label can't have come later than
    // the call's own step.
    stateFirst = On(b, aId)->label.get() == "state";
    EXPECT_TRUE(stateFirst);
    EXPECT_EQ(On(a, aId)->calls[0], "hello");
}

TEST_F(NetLoopback, AFullServerRefusesWithAMessageAndANewerProtocolIsRefused) {
    NetworkManager& a = Join();
    NetworkManager& b = Join();
    NetworkManager& third = Join();
    ASSERT_TRUE(RunUntil([&] { return a.connected() && b.connected() && third.connected(); }));
    NetworkManager& c = Join();
    ASSERT_TRUE(RunUntil([&] { return c.disconnected(); }));
    EXPECT_FALSE(c.connected());
    EXPECT_NE(c.refusal().find("full"), std::string::npos) << c.refusal();

    a.Stop();
    // With a slot free again, only the version can be the ground for turning d away.
    ASSERT_TRUE(RunUntil([&] { return server->playerCount() == 2; }));
    // Built by hand, as protocolVersion has to differ before StartClient(), and Join() would start
    // the client straight away.
    auto d = std::make_unique<NetworkManager>(world);
    d->onlineScene.clear();
    d->playerTemplate = kTemplate;
    d->protocolVersion = net::kProtocolVersion + 1;
    std::string error;
    ASSERT_TRUE(d->StartClient("127.0.0.1", server->port(), error));
    ASSERT_TRUE(RunUntil([&] { return d->disconnected(); }));
    EXPECT_NE(d->refusal().find("protocol version"), std::string::npos) << d->refusal();
    EXPECT_EQ(server->playerCount(), 2);
}

TEST_F(NetLoopback, APeerWithoutHandshakeIsDroppedAndFreesItsSlot) {
    server->judgeGameVersion = [](const std::string& v) { return v == "0.1" ? "too old" : ""; };
    std::string error;
    auto silent = NetTransport::Connect("127.0.0.1", server->port(), error);
    auto chatty = NetTransport::Connect("127.0.0.1", server->port(), error);
    bool silentGone = false, chattyGone = false;
    auto start = std::chrono::steady_clock::now();
    RunUntil([&] {
        std::vector<NetEvent> events;
        silent->Poll(events);
        for (auto& e : events) silentGone |= e.type == NetEvent::Type::Disconnected;
        events.clear();
        chatty->Poll(events);
        for (auto& e : events) {
            if (e.type == NetEvent::Type::Connected) {
                const std::vector<uint8_t> junk = {1, 2, 3};
                chatty->Send(e.peer, net::Channel::Reliable, junk);
            }
            chattyGone |= e.type == NetEvent::Type::Disconnected;
        }
        chatty->Flush();
        silent->Flush();
        return silentGone && chattyGone;
    });
    EXPECT_TRUE(chattyGone);
    EXPECT_TRUE(silentGone);
    // Measured when the later of the two has gone. The server has to hold out for at least 1.9 s
    // but must act before RunUntil() gives up at about 3 s.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));

    // Three players still fit afterwards; a too old game does not get in.
    NetworkManager& a = Join();
    NetworkManager& b = Join();
    NetworkManager& c = Join();
    // maxPlayers is 3, so all three get in only if neither dropped peer still holds a slot.
    ASSERT_TRUE(RunUntil([&] { return a.connected() && b.connected() && c.connected(); }));
    NetworkManager& old = Join();
    old.gameVersion = "0.1";
    ASSERT_TRUE(RunUntil([&] { return old.disconnected(); }));
    // The server is full at this point, yet the answer is about the version: that is judged before
    // the number of players.
    EXPECT_EQ(old.refusal(), "too old");
}

TEST(NetClient, AClientWhoseServerNeverAnswersGivesUp) {
    World world;
    NetworkManager client(world);
    client.onlineScene.clear();
    std::string error;
    // A loopback port nobody listens on: ENet's own time-out ends the attempt.
    ASSERT_TRUE(client.StartClient("127.0.0.1", 1, error)) << error;
    // A longer limit than RunUntil() has, so that the transport's time-out can run its course.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!client.disconnected() && std::chrono::steady_clock::now() < until) {
        world.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(client.disconnected());
    EXPECT_FALSE(client.everConnected());
}

}  // namespace
