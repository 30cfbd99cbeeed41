// The game's side of the opponent service's conversation, against a stand-in service that
// shows the bytes the game sends and cuts the service's frames where a test wants.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "fake_opponent_service.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/online/opponent_client_manager.h"
#include "game/online/opponent_settings.h"
#include "support/game_test_environment.h"

using namespace game::opponents;
using namespace std::chrono_literals;

namespace {

struct Sent {
    int32_t id = 0, myId = 0;
    std::vector<std::string> texts;
    std::vector<int32_t> ints;
};

// A registration's fields (name, uid, application identifier; money) or a request's strength.
Sent Decode(const std::vector<uint8_t>& body) {
    Packet p(body);
    Sent s;
    s.id = p.ReadInt().value_or(-1);
    s.myId = p.ReadInt().value_or(-1);
    if (s.id == 1) {
        for (int i = 0; i < 3; ++i) s.texts.push_back(p.ReadString().value_or("?"));
        s.ints.push_back(p.ReadInt().value_or(-1));
    } else if (s.id == 3) {
        s.ints.push_back(p.ReadInt().value_or(-1));
    }
    return s;
}

class OpponentClient : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("garage", 0, [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("t_battle", 5, [](engine::Scene&) {});
        world_.LoadSceneNow("t_battle");
        OpponentSettings::host = "127.0.0.1";
        OpponentSettings::port = service_.port();
        engine::PlayerPrefs::SetString(game::keys::uid, "device-uid-1");
        engine::PlayerPrefs::SetString(game::keys::playerName, "Alice");
        game::PlayerPrefsSafe::SetInt(game::keys::plmSelf, 1234);
    }
    void TearDown() override { OpponentSettings::Reset(); }

    // Runs frames (sleeping a little between them, so the sockets move) until done() holds. The
    // bound is wall time: on a loaded machine the service thread may get no turn for a while.
    bool RunUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 30s;
        while (!done() && std::chrono::steady_clock::now() < until) {
            world_.RunFrames(1);
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }

    GameTestEnvironment env_{"bb-opponent-client"};
    FakeOpponentService service_;
    engine::World world_;
};

TEST_F(OpponentClient, UnregisteredPlayerRegistersAndAsksAtOnceWithoutWaiting) {
    ClientManager& manager = ClientManager::Ensure();
    world_.RunFrames(1);
    manager.GetVehicle(true, 300);
    ASSERT_TRUE(RunUntil([&] { return service_.connections() == 1; }));
    service_.Write(0, FakeOpponentService::Greeting(7));
    ASSERT_TRUE(RunUntil([&] { return service_.Frames(0).size() == 2; }));
    auto frames = service_.Frames(0);
    Sent registration = Decode(frames[0]), request = Decode(frames[1]);
    EXPECT_EQ(registration.id, 1);
    EXPECT_EQ(registration.myId, 7);
    EXPECT_EQ(registration.texts[0], "Alice");
    EXPECT_EQ(registration.texts[1], "device-uid-1");
    EXPECT_EQ(registration.ints[0], 1234);
    // The request: identifier, client id and strength, 12 bytes; no uid.
    EXPECT_EQ(frames[1].size(), 12u);
    EXPECT_EQ(request.id, 3);
    EXPECT_EQ(request.myId, 7);
    EXPECT_EQ(request.ints[0], 300);
    EXPECT_TRUE(manager.GetIsConnected());

    // Registered: kept; "User not registered" later sends the registration again with money 0.
    service_.Write(0, FakeOpponentService::Status("Successfully registered"));
    ASSERT_TRUE(RunUntil([&] { return manager.Registered(); }));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::keys::registers), 1);
    service_.Write(0, FakeOpponentService::Status("User not registered"));
    ASSERT_TRUE(RunUntil([&] { return service_.Frames(0).size() == 3; }));
    Sent again = Decode(service_.Frames(0)[2]);
    EXPECT_EQ(again.id, 1);
    EXPECT_EQ(again.ints[0], 0);
    EXPECT_FALSE(manager.Registered());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::keys::registers), 0);
}

TEST_F(OpponentClient, RegisteredPlayerOnlyAsksAndUnreadableNamesGoAsUserRus) {
    engine::PlayerPrefs::SetInt(game::keys::registers, 1);
    ClientManager& manager = ClientManager::Ensure();
    world_.RunFrames(1);
    manager.GetVehicle(true, 410);
    ASSERT_TRUE(RunUntil([&] { return service_.connections() == 1; }));
    service_.Write(0, FakeOpponentService::Greeting(3));
    ASSERT_TRUE(RunUntil([&] { return service_.Frames(0).size() == 1; }));
    world_.RunFrames(5);
    ASSERT_EQ(service_.Frames(0).size(), 1u);
    EXPECT_EQ(Decode(service_.Frames(0)[0]).id, 3);

    const struct {
        const char* name;
        bool unreadable;
    } names[] = {{"Alice", false}, {"_x9", false},      {"Кира", true},
                 {"9lives", true}, {"two words", true}, {"", false}};
    for (const auto& n : names) EXPECT_EQ(ClientManager::StringIsValid(n.name), n.unreadable) << n.name;
    engine::PlayerPrefs::SetString(game::keys::playerName, "Кира");
    EXPECT_EQ(ClientManager::NameToSend(), "userRus");
}

TEST_F(OpponentClient, FramesTogetherOrSplitAreDispatchedWholeAndInOrder) {
    ClientManager& manager = ClientManager::Ensure();
    world_.RunFrames(1);
    manager.GetVehicle(true, 100);
    ASSERT_TRUE(RunUntil([&] { return service_.connections() == 1; }));
    engine::LogCapture log;
    // Greeting and status in one write: both handled in the same game frame.
    auto both = FakeOpponentService::Greeting(5);
    auto status = FakeOpponentService::Status("Successfully registered");
    both.insert(both.end(), status.begin(), status.end());
    service_.Write(0, both);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Connection to server successful!"); }));
    EXPECT_TRUE(log.Contains("Successfully registered!"));

    // A status cut inside its length field and again inside its text.
    auto split = FakeOpponentService::Status("User already registered");
    const std::vector<std::vector<uint8_t>> pieces{{split.begin(), split.begin() + 2},
                                                   {split.begin() + 2, split.begin() + 10},
                                                   {split.begin() + 10, split.end()}};
    for (size_t i = 0; i < pieces.size(); ++i) {
        service_.Write(0, pieces[i]);
        world_.RunFrames(3);
        std::this_thread::sleep_for(20ms);
        world_.RunFrames(3);
        if (i + 1 < pieces.size()) {
            EXPECT_FALSE(log.Contains("User already registered!")) << i;
        }
    }
    EXPECT_TRUE(RunUntil([&] { return log.Contains("User already registered!"); }));
    // A frame of length 0 throws away what is buffered with it, and later reads go on.
    auto zeroAndStatus = std::vector<uint8_t>{0, 0, 0, 0};
    auto lost = FakeOpponentService::Status("Error vehicle received");
    zeroAndStatus.insert(zeroAndStatus.end(), lost.begin(), lost.end());
    service_.Write(0, zeroAndStatus);
    world_.RunFrames(3);
    std::this_thread::sleep_for(20ms);
    world_.RunFrames(3);
    EXPECT_FALSE(log.Contains("Error vehicle received!"));
    service_.Write(0, FakeOpponentService::Status("Vehicle received"));
    EXPECT_TRUE(RunUntil([&] { return log.Contains("Vehicle received!"); }));
}

TEST_F(OpponentClient, ReturningToTheGarageOrTheServiceClosingDisconnects) {
    ClientManager& manager = ClientManager::Ensure();
    world_.RunFrames(1);
    manager.GetVehicle(true, 100);
    ASSERT_TRUE(RunUntil([&] { return service_.connections() == 1; }));
    service_.Write(0, FakeOpponentService::Greeting(1));
    ASSERT_TRUE(RunUntil([&] { return manager.GetIsConnected(); }));
    engine::SceneManager::LoadScene("garage");
    ASSERT_TRUE(RunUntil([&] { return !manager.GetIsConnected(); }));
    EXPECT_TRUE(RunUntil([&] { return service_.PeerClosed(0); }));
    EXPECT_EQ(ClientManager::Current(), &manager);  // the manager itself lives on

    // The service closing its side is reported the same way.
    manager.GetVehicle(true, 100);
    ASSERT_TRUE(RunUntil([&] { return service_.connections() == 2; }));
    service_.Write(1, FakeOpponentService::Greeting(2));
    ASSERT_TRUE(RunUntil([&] { return manager.GetIsConnected(); }));
    service_.Close(1);
    EXPECT_TRUE(RunUntil([&] { return !manager.GetIsConnected(); }));
}

}  // namespace
