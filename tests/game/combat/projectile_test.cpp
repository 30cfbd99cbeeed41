// Rockets and grenades as the launchers create them from their templates: flight, homing,
// contact along the launch direction, fuses, and the explosion that happens only once.
#include <gtest/gtest.h>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_play_log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/combat_effects.h"
#include "game/combat/effect_paths.h"
#include "game/combat/grenade_projectile.h"
#include "game/combat/rocket_projectile.h"
#include "game/core/block_definition.h"
#include "game/core/block_links.h"
#include "game/core/connection_point.h"
#include "game/services/sound_synth.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Projectiles are made from registered templates, so the sound and effect registrations must come
// before the first Resources::Load. The play log is reached through static calls and is cleared
// here, which lets the tests expect exact counts.
class ProjectileTest : public ::testing::Test {
protected:
    ProjectileTest() {
        BlockLinks::Reset();
        SoundSynth::RegisterAll();
        RegisterCombatEffects();
        AudioPlayLog::Clear();
    }
    ~ProjectileTest() override { BlockLinks::Reset(); }

    RocketProjectile* Rocket(Vector3 at, Quaternion rotation, ProjectileLaunch launch = {}) {
        auto tpl = Resources::Load(effect_paths::kRocket);
        GameObject* obj = Instantiate(*tpl, at, rotation);
        auto* rocket = obj->GetComponent<RocketProjectile>();
        rocket->Launch(launch);
        return rocket;
    }
    GrenadeProjectile* Grenade(Vector3 at, ProjectileLaunch launch = {}) {
        auto tpl = Resources::Load(effect_paths::kGrenade);
        GameObject* obj = Instantiate(*tpl, at, math::Identity());
        auto* grenade = obj->GetComponent<GrenadeProjectile>();
        grenade->Launch(launch);
        return grenade;
    }
    static GameObject* Wall(Vector3 center, Vector3 size) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().SetPosition(center);
        wall->AddComponent<BoxCollider>(size);
        return wall;
    }
    // A standing vehicle: a kinematic root with one block on the vehicle layer.
    static ConnectionPoint* VehicleBlock(Vector3 at, Vector3 size, int strength) {
        GameObject* root = GameObject::Create("Vehicle");
        root->transform().SetPosition(at);
        // Kinematic, so a blast cannot shift the vehicle; the test that measures the push turns
        // this off again.
        root->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* block = GameObject::Create("Block", &root->transform());
        block->SetLayer(kVehicleLayer);
        block->AddComponent<BoxCollider>(size);
        auto* cp = block->AddComponent<ConnectionPoint>();
        cp->blockHP = strength;
        return cp;
    }
    void Run(float seconds) {
        // Adding a half before the cast rounds to the nearest step count, so a quotient that falls
        // a hair short of 145 for 2.9 s still gives 145 steps.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Step(kStep);
    }

    World world;
};

TEST_F(ProjectileTest, RocketFliesAtItsSpeedAndExplodesByLifeTime) {
    RocketProjectile* rocket = Rocket({0, 50, 0}, math::Identity());
    rocket->startSpeed = 80;  // 80 × 0.25 + 30 = 50 units per second
    // A weak reference, because the object is destroyed during the test and the last check asks
    // whether it is gone.
    Weak<GameObject> obj = rocket->gameObject();
    Run(1.0f);
    // At 50 units per second one step covers 1 unit, so the tolerance of 1.1 allows for a flight
    // that is one step ahead or behind.
    EXPECT_NEAR(obj->transform().position().z, 50.0f, 1.1f);
    EXPECT_NEAR(obj->transform().position().y, 50.0f, 1e-3f) << "no target: straight on";
    Run(2.9f);
    EXPECT_FALSE(rocket->exploded());
    Run(0.2f);
    ASSERT_TRUE(rocket->exploded());
    EXPECT_FALSE(rocket->rocketMesh->activeSelf());
    EXPECT_FALSE(rocket->trail->activeSelf());
    EXPECT_TRUE(rocket->explosion->activeSelf());
    EXPECT_EQ(AudioPlayLog::Count("explosion_rocket"), 1);
    const float zAtExplosion = obj->transform().position().z;
    Run(1.0f);
    ASSERT_TRUE(obj);
    EXPECT_FLOAT_EQ(obj->transform().position().z, zAtExplosion) << "it stops where it burst";
    Run(1.1f);
    EXPECT_FALSE(obj) << "removed 2 s after the explosion";
}

TEST_F(ProjectileTest, RocketTurnsTowardItsTargetEveryPhysicsStep) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({40, 80, 60});  // to the right and above
    ProjectileLaunch launch;
    launch.target = target;
    RocketProjectile* rocket = Rocket({0, 50, 0}, math::Identity(), launch);
    Run(10 * kStep);
    const Vector3 forward = rocket->transform()->forward();
    EXPECT_GT(forward.x, 0);
    EXPECT_GT(forward.y, 0);
    const float turned = math::Angle(forward, math::Forward());
    // Ten steps of 0.8 degrees make 8 about each axis, together about 11.3. The target stands some
    // 34 degrees to the side and 23 up, so neither turn is finished by then.
    EXPECT_NEAR(turned, 0.8f * 10 * std::sqrt(2.0f), 1.0f) << "0.8 degrees a step about each axis";

    world.DestroyImmediate(target);
    const Vector3 heading = rocket->transform()->forward();
    Run(5 * kStep);
    EXPECT_LT(math::Angle(rocket->transform()->forward(), heading), 1e-3f) << "target gone: straight on";
}

TEST_F(ProjectileTest, RocketTestsContactAlongItsLaunchDirection) {
    RocketProjectile* rocket = Rocket({0, 50, 0}, math::Identity());
    world.Step(kStep);                                        // launched along +z
    rocket->transform()->SetRotation(math::Euler(0, 90, 0));  // now heading along +x
    Wall({3, 50, 0}, {1, 20, 20});                            // across its heading: not tested
    // The near face is at 1.9 - 0.2 = 1.7, where the rocket must end up. The width of 40 keeps the
    // wall ahead of the launch direction even if the rocket moves sideways.
    Wall({0, 50, 1.9f}, {40, 20, 0.4f});                      // ahead of the launch direction
    Run(2 * kStep);
    ASSERT_TRUE(rocket->exploded());
    EXPECT_NEAR(rocket->transform()->position().z, 1.7f, 1e-3f) << "moved to the hit point";
    EXPECT_EQ(rocket->launchDirection(), math::Forward());
}

TEST_F(ProjectileTest, RocketExplosionDamagesOnceAndCallsTwiceDoNothing) {
    ConnectionPoint* block = VehicleBlock({2, 50, 0}, Vector3(0.5f), 100);
    ProjectileLaunch launch;
    launch.damage = 40;
    RocketProjectile* rocket = Rocket({0, 50, 0}, math::Euler(0, -90, 0), launch);  // flying away
    world.Step(kStep);
    // Facing away kept the block out of the rocket's path during the step. Putting the rocket back
    // makes the distance to the block exactly 2 again.
    rocket->transform()->SetPosition({0, 50, 0});
    // Two calls come before the next step and one after it. Only the first may count: 40 - 4 = 36
    // damage leaves 64, while a second hit would take more and log another sound.
    rocket->Explode();
    rocket->Explode();
    world.Step(kStep);
    rocket->Explode();
    EXPECT_EQ(block->blockHP, 100 - 36);
    EXPECT_EQ(AudioPlayLog::Count("explosion_rocket"), 1);
}

TEST_F(ProjectileTest, GrenadeExplodesWithinReachOfTheGround) {
    // The top of the ground is at y = 0: centre -0.5 plus half the height of 1.
    Wall({0, -0.5f, 0}, {40, 1, 40});
    GrenadeProjectile* grenade = Grenade({0, 6, 0});
    Run(0.5f);
    EXPECT_FALSE(grenade->exploded());
    Run(1.0f);  // 6 units take about 1.1 s to fall
    ASSERT_TRUE(grenade->exploded());
    EXPECT_NEAR(grenade->transform()->position().y, 0.0f, 1e-3f) << "moved down to the ground";
    EXPECT_TRUE(grenade->body()->isKinematic());
    EXPECT_TRUE(grenade->explosion->activeSelf());
    for (GameObject* part : grenade->grenadeMesh) EXPECT_FALSE(part->activeSelf());
    EXPECT_EQ(AudioPlayLog::Count("explosion_grenade"), 1);
}

TEST_F(ProjectileTest, GrenadeOnAVehicleRoofWaitsForItsFuse) {
    Wall({0, -0.5f, 0}, {40, 1, 40});
    // A roof 3 units up: far more than a unit above the ground.
    ConnectionPoint* roof = VehicleBlock({0, 1.5f, 0}, {4, 3, 4}, 1000);
    ProjectileLaunch launch;
    launch.damage = 40;
    // This is 0.5 above the roof's top at 1.5 + 1.5 = 3, so the grenade lands early and the
    // contact must not set it off.
    GrenadeProjectile* grenade = Grenade({0, 3.5f, 0}, launch);
    Run(3.8f);
    EXPECT_FALSE(grenade->exploded());
    EXPECT_NEAR(grenade->transform()->position().y, 3.16f, 0.1f) << "resting on the roof";
    EXPECT_EQ(roof->blockHP, 1000);
    // The checks at 3.8 s and 4.2 s bracket the fuse. Damage is tested only as a loss, since the
    // resting height is known just to within 0.1.
    Run(0.4f);
    ASSERT_TRUE(grenade->exploded());
    EXPECT_LT(roof->blockHP, 1000);
}

TEST_F(ProjectileTest, ReplayedRocketPushesASixthOfTheMassAndDamagesNothing) {
    // The same blast beside a free vehicle, once fired here and once replayed from a peer.
    float lift[2] = {0, 0};
    for (bool replayed : {false, true}) {
        SCOPED_TRACE(replayed ? "replayed" : "own");
        ConnectionPoint* block = VehicleBlock({0, 50, 1.5f}, Vector3(0.5f), 100);
        Rigidbody* body = block->transform()->parent()->gameObject()->GetComponent<Rigidbody>();
        // VehicleBlock makes the root kinematic, and a kinematic body would not answer the push.
        // Gravity goes off as well, because one step of it would take about 0.2 from the upward
        // speed in both passes and spoil the ratio.
        body->SetIsKinematic(false);
        body->SetUseGravity(false);
        body->SetMass(300);
        ProjectileLaunch launch;
        launch.damage = 40;
        launch.isClient = replayed;
        RocketProjectile* rocket = Rocket({0, 49, 0}, math::Euler(0, 180, 0), launch);
        world.Step(kStep);
        rocket->transform()->SetPosition({0, 49, 0});
        rocket->Explode();
        world.Step(kStep);
        lift[replayed] = body->velocity().y;
        // The block is 1 up and 1.5 along z from the blast, 3.25 when squared, of which a whole 3
        // is lost: 40 - 3 = 37.
        EXPECT_EQ(block->blockHP, replayed ? 100 : 100 - 37) << "d = 1.8: 40 loses 3";
        // The log is not cleared between passes, so the second burst brings the count to 2.
        EXPECT_EQ(AudioPlayLog::Count("explosion_rocket"), replayed ? 2 : 1) << "it still bursts and sounds";
        // A vehicle left here would stand in the second blast as well and use up part of its
        // budget.
        world.DestroyImmediate(body->gameObject());
        world.DestroyImmediate(rocket->gameObject());
    }
    ASSERT_GT(lift[0], 0);
    EXPECT_NEAR(lift[1] / lift[0], 5.0f / 6.0f, 0.02f) << "k = 1/6 against 1/5";
}

}  // namespace
