// The shooting range: the player's vehicle and its silent copy as the target, the wreck that
// keeps its name until a fresh copy replaces it, and nothing paid or counted.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "game/combat/radar.h"
#include "game/combat/targets_helper.h"
#include "game/core/connection_point.h"
#include "game/core/damage_data.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/modes/ui_element.h"
#include "game/scenes/range_target.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/vehicle_controller.h"
#include "support/game_test_environment.h"
#include "support/hud_paths.h"

using namespace engine;
using namespace game;

namespace {

// Drives the range scene without a window and checks the vehicles, the replacement of a wreck and
// the radar that follows the target. SetUp stores the starter vehicle's file, loads the scene and
// lets 3 seconds pass, so a test begins with both vehicles built and the player's gun already at
// work. Vehicles are looked up by name, which is how a test notices that another object has taken
// over the target's name. Time moves only when a test runs the world: by seconds where a delay
// counts, by two frames where a change just has to take effect.
class RangeScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        env.CopyStarterVehicle();
        world.LoadSceneNow("range");
        world.RunSeconds(3);
    }

    // Gives null both when no object has the name and when the object has no controller, so
    // callers assert first.
    VehicleController* Vehicle(const char* name) {
        GameObject* obj = world.FindObject(name, true);
        return obj ? obj->GetComponent<VehicleController>() : nullptr;
    }

    // Members are destroyed in reverse order, so the world goes before the environment it was
    // loaded from.
    GameTestEnvironment env{"bb-range"};
    World world;
};

TEST_F(RangeScene, TheTargetIsASilentCopyOfThePlayersVehicleTwentyUnitsAhead) {
    EXPECT_GE(SceneManager::BuildIndexOf("range"), 0);
    VehicleController* player = Vehicle("PlayerVehicle");
    VehicleController* target = Vehicle(kTargetVehicleName);
    ASSERT_TRUE(player && target);
    ASSERT_TRUE(player->assembly().figuresReady() && target->assembly().figuresReady());
    // Near the origin: its own gun's recoil has pushed it back a little by now.
    EXPECT_NEAR(player->transform()->position().x, 0, 0.2f);
    EXPECT_NEAR(player->transform()->position().z, 0, 1.0f);
    // The cosine of 8.1 degrees is 0.99, so the vehicle may be turned about 8 degrees off the z
    // axis at most; the target gets the same margin around the opposite direction.
    EXPECT_GT(player->transform()->forward().z, 0.99f);
    EXPECT_NEAR(target->transform()->position().z, 20, 0.2f);
    EXPECT_LT(target->transform()->forward().z, -0.99f) << "it faces the shooter";
    EXPECT_EQ(target->blocks().count(), player->blocks().count());

    EXPECT_TRUE(target->HoldsFire());
    const FireSwitches off = target->controls().fire;
    // Joined with ||, a single switch left on is enough to fail.
    EXPECT_FALSE(off.machine || off.sniper || off.rocket || off.grenade);
    EXPECT_EQ(target->targeting().weaponTarget(), nullptr) << "it picks no target";
    EXPECT_EQ(player->targeting().weaponTarget(), target->gameObject());

    auto* left = target->gameObject()->GetComponent<RangeTarget>();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->AttachedBlocks(), static_cast<int>(target->blocks().count()));
    // Summed from the blocks' present HP, not their full HP, because the player's gun has been
    // firing since the load.
    int sum = 0;
    for (size_t i = 0; i < target->blocks().count(); ++i) sum += target->blocks().BlockAt(i)->GetBlockHP();
    EXPECT_EQ(left->AttachedStrength(), sum);

    UIelement* hud = UIelement::OfMainCamera();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud_paths::Shown(*hud, hud_paths::kExitButton)) << "the way back to the garage";
}

TEST_F(RangeScene, TheWreckKeepsItsNameForThreeSecondsThenAFreshCopyStandsAndNothingIsPaid) {
    VehicleController* target = Vehicle(kTargetVehicleName);
    ASSERT_TRUE(target && target->assembly().figuresReady());
    ConnectionPoint* wheel = target->blocks().BlockAt(1);
    ASSERT_NE(wheel, nullptr);
    // Five more than the block has left, so it goes whatever earlier shots took: a block with 40
    // HP takes 45.
    ApplyDamage(*wheel, {wheel->GetBlockHP() + 5, "PlayerVehicle"});
    world.RunFrames(2);
    auto* left = target->gameObject()->GetComponent<RangeTarget>();
    // count() still includes the block that broke off, hence one less here.
    EXPECT_EQ(left->AttachedBlocks(), static_cast<int>(target->blocks().count()) - 1);

    ApplyDamage(*target->blocks().cabin(), {100000, "PlayerVehicle"});
    world.RunFrames(2);
    ASSERT_TRUE(target->life().destroyed());
    // Two frames and 2.8 s stay just short of the 3 s delay, and the 0.4 s below carries the total
    // past it. Change the delay and both steps have to move with it.
    world.RunSeconds(2.8f);
    EXPECT_EQ(Vehicle(kTargetVehicleName), target) << "the wreck keeps the name";
    EXPECT_EQ(left->AttachedBlocks(), 0);
    EXPECT_EQ(left->AttachedStrength(), 0);

    world.RunSeconds(0.4f);
    VehicleController* fresh = Vehicle(kTargetVehicleName);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, target);
    EXPECT_FALSE(fresh->life().destroyed());
    // The new copy is assembled from nothing, so it needs its own time before its figures are
    // ready.
    world.RunSeconds(2.5f);
    EXPECT_TRUE(fresh->assembly().figuresReady());
    EXPECT_NEAR(fresh->transform()->position().z, 20, 0.3f) << "nothing left of the wreck in its way";

    world.RunSeconds(8);
    TargetsHelper* targets = TargetsHelper::Current();
    ASSERT_NE(targets, nullptr);
    EXPECT_EQ(targets->counts().destroyed, 0);
    EXPECT_EQ(targets->counts().damage, 0);
    EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::plmSelf), 0);
    for (int mode = 0; mode <= 4; ++mode) EXPECT_EQ(PlayerPrefs::GetInt(keys::Destroyed(mode)), 0);
    EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::DailyTaskValue(5)), 0);
}

TEST_F(RangeScene, TheRadarShowsTheTargetAndKeepsAFarOneOnItsRim) {
    Radar* radar = Radar::Current();
    ASSERT_NE(radar, nullptr);
    VehicleController* player = Vehicle("PlayerVehicle");
    VehicleController* target = Vehicle(kTargetVehicleName);
    ASSERT_TRUE(player && target);
    EXPECT_EQ(radar->playerVehicle.get(), player->gameObject());
    // Asserted rather than expected, because entry 0 is read next. The arrow list and the vehicle
    // list run in parallel: the same index means the same vehicle.
    ASSERT_EQ(radar->arrow_mas_target.size(), 1u) << "one arrow: the player's own vehicle has none";
    EXPECT_EQ(radar->target_car_mas[0].get(), target->gameObject());
    ASSERT_NE(radar->radar_camera, nullptr);
    EXPECT_TRUE(radar->radar_camera->orthographic);
    EXPECT_FLOAT_EQ(radar->radar_camera->orthographicSize, radar->radar_size);
    EXPECT_GT(radar->radar_camera->rect.width, 0.0f);
    EXPECT_LE(radar->radar_camera->rect.x + radar->radar_camera->rect.width, 1.0f);
    // Each layer has one bit in the mask, so a zero here means the camera skips the radar's layer.
    EXPECT_EQ(Camera::main()->cullingMask & (1u << Radar::kRadarLayer), 0u) << "the main view leaves it out";

    GameObject* arrow = radar->arrow_mas_target[0].get();
    const Vector3 t = target->transform()->position();
    // The arrow copies the target's x and z, but its height is a constant, whatever the ground
    // does.
    EXPECT_NEAR(arrow->transform().position().x, t.x, 1e-3f);
    EXPECT_NEAR(arrow->transform().position().z, t.z, 1e-3f);
    EXPECT_NEAR(arrow->transform().position().y, Radar::kArrowHeight, 1e-3f);

    // Far away to the right: on the rim, in its direction.
    target->body()->SetIsKinematic(true);
    target->transform()->SetPosition({300, 1, 20});
    world.RunFrames(2);
    const Vector3 centre = radar->radarBG->position();
    const Vector3 a = arrow->transform().position();
    EXPECT_NEAR(std::hypot(a.x - centre.x, a.z - centre.z), radar->radarDistance, 1e-2f);
    // From a player near the origin the target lies 300 across and 20 ahead, so about 0.998 of the
    // direction is along x and nearly the whole rim distance shows up there.
    EXPECT_GT(a.x - centre.x, 39.0f);

    Destroy(target->gameObject());
    world.RunFrames(2);
    EXPECT_TRUE(radar->arrow_mas_target.empty() || radar->target_car_mas[0].get() != target->gameObject());
}

}  // namespace
