// The derby's computer driver where the arena traps it: in the corner between the centre
// block and its ramps, the player standing still beyond the block, it gets out and comes for
// the player instead of wiggling there (it did for the whole battle).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/battle_record.h"
#include "game/core/pref_keys.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_controller.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;

namespace {

class DerbyDrivers : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        env.CopyStarterVehicle();
    }
    VehicleController* Vehicle(const std::string& name) {
        GameObject* obj = world.FindObject(name, true);
        return obj ? obj->GetComponent<VehicleController>() : nullptr;
    }
    GameTestEnvironment env{"bb-derby-drivers"};
    World world;
};

}  // namespace

TEST_F(DerbyDrivers, AComputerVehicleCaughtInTheCentreCornerComesForAStandingPlayer) {
    // Facing the player beyond the block, or more to the side.
    for (const float yaw : {180.0f, 220.0f, 240.0f}) {
        SCOPED_TRACE(yaw);
        PlayerPrefs::SetInt(keys::levelAI, 0);  // one opponent, VehicleAI_3
        world.LoadSceneNow("derby");
        world.RunSeconds(2);
        Weak<VehicleController> player(Vehicle("PlayerVehicle"));
        Weak<VehicleController> caught(Vehicle("VehicleAI_3"));
        ASSERT_TRUE(player && player->assembly().figuresReady());
        ASSERT_TRUE(caught && caught->assembly().figuresReady());
        caught->transform()->SetPositionAndRotation({5, 1.0f, 7}, math::Euler(0, yaw, 0));
        caught->targeting().SetDriveTarget(player->gameObject());
        float closest = 1e9f;
        for (int i = 0; i < 60 * 30 && player && caught; ++i) {
            world.RunFrames(1);
            if (player && caught)
                closest = std::min(closest, math::Distance(caught->transform()->position(),
                                                           player->transform()->position()));
        }
        EXPECT_LT(closest, 15.0f) << "it got out of the corner and came for the player";
    }
}

// A player's vehicle that could not be built (no file) has no strength to lose: it leaves the
// battle, which ends as lost instead of waiting for ever.
TEST(DerbyWithoutAVehicle, APlayersVehicleThatCannotBeBuiltEndsTheBattleAsLost) {
    GameTestEnvironment env{"bb-derby-unbuilt"};  // no vehicle file
    Screen::SetSize(1280, 720);
    RegisterGameScenes();
    World world;
    world.LoadSceneNow("derby");
    BattleRecord::Begin(0);
    for (int i = 0; i < 60 * 20 && !BattleRecord::Current().finished; ++i) world.RunFrames(1);
    EXPECT_TRUE(BattleRecord::Current().finished);
    EXPECT_STREQ(BattleRecord::Current().Outcome(), "lost");
    BattleRecord::Begin(0);
}
