// A duel on the shooting range with a fixed seed: the player's weapons against the silent
// TargetVehicle. Turrets turn and fire, blocks lose strength and break off, energy falls and
// recovers, auto-fire switches stop a kind, rockets need a clear line where grenades lob over
// low cover, and a close-combat weapon hurts what it touches.
//
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/combat/gun_vehicle.h"
#include "game/scenes/range_target.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/camera_orbit.h"
#include "game/vehicle/vehicle_controller.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;

namespace {

constexpr uint32_t kSeed = 7;

class RangeDuel : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        Random::InitState(kSeed);
    }

    // The starter vehicle with its machine-gun turret swapped for another weapon block.
    void PlayerVehicleWith(const std::string& weapon) {
        std::ifstream in(BB_SOURCE_DIR "/assets/VehicleStart/Vehicle_start.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (weapon != "Turret_machine") text.replace(text.find("Turret_machine"), 14, weapon);
        std::ofstream(env.dataDir() / "Vehicle0.json") << text;
    }

    void LoadRange() {
        world.LoadSceneNow("range");
        world.RunSeconds(2.5f);  // both assembled and registered
        player = Find("PlayerVehicle");
        target = Find(kTargetVehicleName);
        ASSERT_TRUE(player && target);
        ASSERT_TRUE(player->assembly().figuresReady() && target->assembly().figuresReady());
        ASSERT_FALSE(player->blocks().weapons().empty());
    }

    VehicleController* Find(const char* name) {
        GameObject* obj = world.FindObject(name, true);
        return obj ? obj->GetComponent<VehicleController>() : nullptr;
    }

    // Found by name each time: a destroyed target is replaced by a new one.
    RangeTarget* Target() {
        GameObject* obj = world.FindObject(kTargetVehicleName, true);
        return obj ? obj->GetComponent<RangeTarget>() : nullptr;
    }
    int TargetStrength() {
        RangeTarget* left = Target();
        return left ? left->AttachedStrength() : 0;
    }
    int TargetBlocks() {
        RangeTarget* left = Target();
        return left ? left->AttachedBlocks() : 0;
    }

    // The camera high behind the shooter, so the target choice sees over low cover.
    void CameraHighBehind() {
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        if (auto* orbit = cam->transform()->root()->gameObject()->GetComponent<CameraOrbit>())
            orbit->SetEnabled(false);
        cam->transform()->SetPositionAndRotation({0, 12, -5},
                                                 math::LookRotation(math::Normalized(Vector3(0, -11, 25))));
    }

    // A wall of scenery across the firing line, lower than the shooter's barrel.
    void LowCover(float z, float height) {
        GameObject* wall = GameObject::Create("Cover");
        wall->transform().SetPosition({0, height / 2, z});
        wall->AddComponent<BoxCollider>(Vector3(8, height, 0.5f));
    }

    GameTestEnvironment env{"bb-duel"};
    World world;
    VehicleController* player = nullptr;
    VehicleController* target = nullptr;
};

TEST_F(RangeDuel, TurretTurnsOntoTheTargetFiresAndShootsBlocksOff) {
    PlayerVehicleWith("Turret_machine");
    LoadRange();
    auto* gun = dynamic_cast<GunVehicle*>(player->blocks().weapons().front().get());
    ASSERT_TRUE(gun && gun->parts().turn);
    EXPECT_EQ(gun->target(), target->gameObject());
    const int strength = TargetStrength();
    const int blocks = TargetBlocks();

    world.RunSeconds(3);
    Vector3 toTarget = target->transform()->position() - gun->parts().turn->position();
    toTarget.y = 0;
    Vector3 facing = gun->parts().turn->forward();
    facing.y = 0;
    EXPECT_LT(math::Angle(facing, toTarget), 5.0f) << "the turret turned onto the target within 3 s";
    EXPECT_LT(TargetStrength(), strength) << "it fired and hit";
    const DamageData& last = target->life().lastHit();
    EXPECT_EQ(last.attacker, player->gameObject()->name()) << "a hit names the vehicle that fired it";
    EXPECT_EQ(last.weapon, WeaponKind::Machine);

    // The wreck gives way to a fresh copy 3 s after it is destroyed: watch as it goes.
    int fewest = blocks;
    for (int second = 0; second < 20 && fewest == blocks; ++second) {
        world.RunSeconds(1);
        fewest = std::min(fewest, TargetBlocks());
    }
    EXPECT_LT(fewest, blocks) << "blocks broke off";
}

TEST_F(RangeDuel, EnergyFallsWhileFiringAndRecoversOnceTheMachineGunsAreOff) {
    PlayerVehicleWith("Turret_machine");
    LoadRange();
    const float full = player->stats().maxEnergy();
    world.RunSeconds(2);
    EXPECT_LT(static_cast<float>(player->stats().energy()), full) << "every shot spends energy";

    player->ToggleFire(0);   // machine guns off
    world.RunSeconds(0.5f);  // shots already in the air land
    const int strength = TargetStrength();
    world.RunSeconds(full / static_cast<float>(player->stats().recovery()) + 1);
    EXPECT_EQ(TargetStrength(), strength) << "no more shots";
    EXPECT_FLOAT_EQ(static_cast<float>(player->stats().energy()), full) << "energy recovered";

    player->ToggleFire(0);
    world.RunSeconds(2);
    EXPECT_LT(TargetStrength(), strength) << "switched on again, it fires";
}

TEST_F(RangeDuel, RocketsNeedALineOfSightBehindLowCoverGrenadesDoNot) {
    struct Case {
        const char* weapon;
        bool hits;
    } cases[] = {{"Turret_rocket", false}, {"Turret_grenade", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        PlayerVehicleWith(c.weapon);
        LoadRange();
        CameraHighBehind();
        LowCover(14, 2);
        world.RunSeconds(1);
        const int strength = TargetStrength();
        world.RunSeconds(8);
        EXPECT_EQ(TargetStrength() < strength, c.hits);
    }
}

TEST_F(RangeDuel, ACloseCombatWeaponHurtsABlockItTouches) {
    // A saw on the nose instead of the turret on top, its cutting side (its left) forward.
    PlayerVehicleWith("Saw");
    {
        std::ifstream in(env.dataDir() / "Vehicle0.json");
        nlohmann::json v = nlohmann::json::parse(in);
        const size_t saw = v["nameBlock"].size() - 1;
        v["posY"][saw] = 0.23;
        v["posZ"][saw] = 1.5;
        v["rotX"][saw] = 0;
        v["rotY"][saw] = 0.7071;
        v["rotZ"][saw] = 0;
        v["rotW"][saw] = 0.7071;
        std::ofstream(env.dataDir() / "Vehicle0.json") << v.dump();
    }
    LoadRange();
    const int untouched = TargetStrength();
    world.RunSeconds(1);
    EXPECT_EQ(TargetStrength(), untouched) << "out of reach: nothing yet";

    // Driven slowly up to the target until they touch, then measured standing.
    Input::SetAxisOverride("Vertical", 0.3f);
    world.RunSeconds(12);
    Input::SetAxisOverride("Vertical", 0);
    world.RunSeconds(1);
    const int beforeStanding = TargetStrength();
    world.RunSeconds(2);
    const int standingLoss = beforeStanding - TargetStrength();
    EXPECT_GT(standingLoss, 0) << "it hurts the block it touches";

    // The speed bonus itself is measured where the speed can be set exactly: the weapon tests.
}

}  // namespace
