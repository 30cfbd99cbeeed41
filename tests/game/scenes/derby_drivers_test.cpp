// The derby's computer drivers where the arena traps them: in the corner between the centre
// block and its ramps (the player standing still behind the block), alone or two together,
// they get out and come for the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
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

TEST_F(DerbyDrivers, ComputerVehiclesCaughtInTheCentreCornerComeForAStandingPlayer) {
    struct Case {
        int level;                       // which prepared vehicles take part
        std::vector<const char*> names;  // those put in the corner
        const char* away;                // a third one, out of the way
    };
    // Level 0 fields one vehicle, level 2 three.
    for (const Case& c :
         {Case{0, {"VehicleAI_3"}, nullptr}, Case{2, {"VehicleAI_1", "VehicleAI_2"}, "VehicleAI_3"}}) {
        SCOPED_TRACE(c.level);
        PlayerPrefs::SetInt(keys::levelAI, c.level);
        world.LoadSceneNow("derby");
        world.RunSeconds(2);
        VehicleController* player = Vehicle("PlayerVehicle");
        ASSERT_TRUE(player && player->assembly().figuresReady());
        if (c.away) world.FindObject(c.away, true)->SetActive(false);
        // Side by side north-east of the block, facing the player beyond it.
        std::vector<VehicleController*> caught;
        float x = 5;
        for (const char* name : c.names) {
            VehicleController* v = Vehicle(name);
            ASSERT_TRUE(v && v->assembly().figuresReady()) << name;
            v->transform()->SetPositionAndRotation({x, 1.0f, 7}, math::Euler(0, 240, 0));
            v->targeting().SetSparesComputerVehicles(true);  // the player's, not each other's
            v->targeting().SetDriveTarget(player->gameObject());
            caught.push_back(v);
            x += 3;
        }
        std::vector<float> closest(caught.size(), 1e9f);
        for (int i = 0; i < 60 * 30; ++i) {
            world.RunFrames(1);
            for (size_t k = 0; k < caught.size(); ++k)
                if (!caught[k]->life().destroyed())
                    closest[k] = std::min(closest[k], math::Distance(caught[k]->transform()->position(),
                                                                     player->transform()->position()));
        }
        for (size_t k = 0; k < caught.size(); ++k)
            EXPECT_LT(closest[k], 15.0f) << c.names[k] << " got out of the corner and came for the player";
        EXPECT_LT(player->stats().strength(), player->stats().maxStrength()) << "the player was attacked";
    }
}
