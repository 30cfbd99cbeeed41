// The whole asynchronous mode in one process: one player's garage uploads its vehicle to the
// service, another player's "pvp" scene asks for an opponent, builds that vehicle block by
// block under computer control, fights it on autoplay and is paid once; the battle then
// replays to the bit with the service gone.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/battle_record.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/vehicle_string.h"
#include "game/modes/autoplay_pilot.h"
#include "game/modes/pvp_opponent_driver.h"
#include "game/modes/replay_folder.h"
#include "game/modes/replay_session.h"
#include "game/online/opponent_client_manager.h"
#include "game/online/opponent_settings.h"
#include "game/online/opponent_vehicle_upload.h"
#include "game/online/pvp_mode.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_controller.h"
#include "service_fixture.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;
using namespace servers::testing;
using namespace std::chrono_literals;

namespace {
constexpr double kBattleCapSeconds = 150;

void BecomePlayer(const std::string& uid, const std::string& name) {
    PlayerPrefs::SetString(keys::uid, uid);
    PlayerPrefs::SetString(keys::playerName, name);
    PlayerPrefs::SetInt(keys::registers, 0);
}

// Frames with a short sleep between them, so the sockets move while game time runs. The bound
// is wall time, as the service's threads answer in it: a count of frames runs out sooner when
// the machine is loaded and the service gets fewer turns than the game.
bool RunUntil(World& world, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!done() && std::chrono::steady_clock::now() < until) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

// Frames without sleeping, as a headless run does, until done() or the cap.
void RunBattle(World& world, const std::function<bool()>& done) {
    for (int i = 0; i < static_cast<int>(kBattleCapSeconds * 60) && !done(); ++i) world.Step(1.0f / 60);
}

VehicleController* Opponent(World& world) {
    GameObject* o = world.FindObject("VehicleAI_Pvp", true);
    return o ? o->GetComponent<VehicleController>() : nullptr;
}

std::vector<uint32_t> Placements(World& world) {
    std::vector<uint32_t> out;
    std::function<void(const Transform&)> collect = [&](const Transform& t) {
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) out.push_back(std::bit_cast<uint32_t>(f));
        for (const Transform* c : t.children()) collect(*c);
    };
    for (VehicleController* v : world.FindObjectsOfType<VehicleController>()) collect(*v->transform());
    return out;
}

class PvpBattle : public ::testing::Test {
protected:
    void SetUp() override {
        env_.CopyStarterVehicle();
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        ReplaySession::Get().SetRecordingEnabled(true);
        opponents::OpponentSettings::port = service_->port();
    }
    void TearDown() override { opponents::OpponentSettings::Reset(); }

    GameTestEnvironment env_{"bb-pvp-battle"};
    TempFolder folder_{"bb-pvp-db"};
    std::unique_ptr<RunningService> service_ =
        std::make_unique<RunningService>(EmptyDatabase("sqlite", folder_));
};

TEST_F(PvpBattle, AnUploadedVehicleIsFoughtBuiltWholeAndPaidOnceThenReplaysWithoutTheService) {
    // Alice leaves her garage for a mode: her vehicle goes up on a connection of its own.
    BecomePlayer("uid-alice", "Alice");
    size_t aliceEntries = 0;
    {
        World garage;
        garage.LoadSceneNow("garage");
        garage.RunFrames(2);
        auto& manager = opponents::ClientManager::Ensure();
        manager.UploadIfChanged(500);
        ASSERT_TRUE(RunUntil(garage, [&] { return manager.upload().uploadsConfirmed() == 1; }));
        EXPECT_FALSE(manager.upload().running()) << "\"Vehicle received\" closes the upload's connection";
        // Unchanged, it does not go up again.
        manager.UploadIfChanged(500);
        EXPECT_FALSE(manager.upload().running());
        auto sent = VehicleString::Read(manager.upload().lastConfirmed());
        ASSERT_TRUE(sent.ok());
        aliceEntries = static_cast<size_t>(sent->totalBlock);
        EXPECT_GT(aliceEntries, 3u);
    }
    EXPECT_EQ(service_->counters().uploads, 1);

    // Bob, with the same starter vehicle, asks for an opponent and gets Alice's.
    BecomePlayer("uid-bob", "Bob");
    PlayerPrefsSafe::SetInt(keys::plmSelf, 1000);
    PlayerPrefs::SetInt(keys::typeGame, 4);
    Random::InitState(4);
    std::vector<uint32_t> recorded;
    BattleRecord outcome;
    std::filesystem::path replayFile;
    {
        World world;
        world.LoadSceneNow("pvp");
        AutoplayPilot::Place();
        ASSERT_NE(opponents::PvpMode::Current(), nullptr);
        ASSERT_TRUE(RunUntil(world, [] { return opponents::PvpMode::Current()->opponentArrived(); }))
            << "the opponent came within the cap";
        VehicleController* opponent = Opponent(world);
        ASSERT_NE(opponent, nullptr);
        EXPECT_TRUE(opponent->IsComputerDriven());
        auto* driver = dynamic_cast<PvpOpponentDriver*>(opponent->driver());
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->userName(), "Alice");
        ASSERT_TRUE(RunUntil(world, [&] { return opponent->assembly().figuresReady(); }));
        EXPECT_EQ(opponent->blocks().blocks().size(), aliceEntries + 1) << "the cabin and every entry";
        EXPECT_GT(static_cast<int>(opponent->stats().maxStrength()), 0);

        RunBattle(world, [] { return BattleRecord::Current().finished; });
        outcome = BattleRecord::Current();
        ASSERT_TRUE(outcome.finished) << "the battle was decided within the cap";
        recorded = Placements(world);
        // Paid once: the store holds exactly what the result says was paid.
        EXPECT_GT(outcome.moneyPaid, 0);
        world.RunSeconds(3.0f);
        EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::plmSelf), 1000 + outcome.moneyPaid);
        ReplaySession::Get().Finish();
        ASSERT_TRUE(ReplaySession::Get().lastWritten());
        replayFile = *ReplaySession::Get().lastWritten();
    }
    EXPECT_EQ(service_->counters().requests, 1);

    // The replay carries the opponent: no service needed.
    service_.reset();
    auto replay = replay_folder::Load(replayFile);
    ASSERT_TRUE(replay.ok()) << replay.error();
    ASSERT_TRUE(replay->opponent);
    EXPECT_EQ(replay->opponent->name, "Alice");
    const int moneyBefore = PlayerPrefsSafe::GetInt(keys::plmSelf);
    Random::InitState(999);
    World world;
    ReplaySession::Get().Play(std::move(replay).TakeOptional().value());
    world.LoadSceneNow("pvp");
    for (int frames = 0; !ReplaySession::Get().playbackEnded() && frames < 100000; ++frames)
        world.Step(1.0f / 60);
    EXPECT_EQ(BattleRecord::Current().finished, outcome.finished);
    EXPECT_EQ(BattleRecord::Current().damage, outcome.damage);
    EXPECT_EQ(Placements(world), recorded);
    ReplaySession::Get().Finish();
    EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::plmSelf), moneyBefore) << "a replay keeps nothing";
}

}  // namespace
