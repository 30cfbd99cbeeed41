// Aiming: the cone along the turret's down axis, the aiming windows, the turning speeds and
// the first frame that only finds the vehicle.
#include <cmath>

#include "weapon_scene.h"

using namespace weapon_test;

namespace {

class WeaponAiming : public WeaponScene {
protected:
    void SetUp() override {
        WeaponScene::SetUp();
        // Switched off, so the aiming is all that happens.
        for (int kind = 0; kind < 4; ++kind) shooter->ToggleFire(kind);
    }
};

TEST_F(WeaponAiming, FirstFrameOnlyFindsTheVehicleThenAimsWhereTheConeAllows) {
    struct Case {
        const char* name;
        Vector3 target;  // world; the turret's block sits at (0, 1, 0) facing +Z
        bool inCone;
    };
    const Case cases[] = {
        {"ahead 20", {0, 1, 20}, true},
        {"ahead 2 (too near)", {0, 1, 2}, false},
        {"ahead 101 (too far)", {0, 1, 101}, false},
        {"to the side within a third", {6, 1, 20}, true},
        {"to the side beyond a third", {7, 1, 20}, false},
        {"above beyond a third", {0, 8, 20}, false},
        {"behind", {0, 1, -20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunVehicle* gun = Mount("Turret_machine");
        GameObject* target = Target(c.target);
        gun->SetTarget(target);
        world.RunFrames(1);
        EXPECT_TRUE(gun->active());
        EXPECT_FALSE(gun->inSight());  // the first frame only takes the vehicle in
        world.RunFrames(20);
        EXPECT_EQ(gun->inSight(), c.inCone);
        EXPECT_EQ(gun->turnSpeed(), c.inCone ? GunVehicle::kAimTurnSpeed : GunVehicle::kRestTurnSpeedNear);
        Destroy(gun->gameObject());
        Destroy(target);
        world.RunFrames(1);
    }
}

TEST_F(WeaponAiming, TurretTurnsTwoDegreesAFrameTowardATargetAndThreeBackToRest) {
    GunVehicle* gun = Mount("Turret_machine");
    GameObject* target = Target({6, 1, 20});  // about 16.7 degrees to the right
    gun->SetTarget(target);
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(gun->yaw(), 2.0f);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(gun->yaw(), 4.0f);
    world.RunFrames(10);
    const float aimed = math::EulerAngles(math::LookRotation(math::Normalized(Vector3(6, 0, 20)))).y;
    EXPECT_NEAR(gun->yaw(), aimed, 1e-3f);  // snapped once within a step
    EXPECT_TRUE(gun->inSight());
    // The muzzle looks at the target.
    const Vector3 muzzle = gun->parts().muzzle->forward();
    EXPECT_GT(glm::dot(muzzle, math::Normalized(Vector3(6, 0.0f, 20))), 0.999f);

    for (Vector3 outside : {Vector3(0, 1, 2), Vector3(0, 1, 101)}) {
        SCOPED_TRACE(outside.z);
        gun->SetAim(gun->pitch(), aimed);
        world.RunFrames(1);  // back on the target
        target->transform().SetPosition(outside);
        float before = gun->yaw();
        world.RunFrames(1);
        EXPECT_EQ(gun->turnSpeed(), GunVehicle::kRestTurnSpeed);
        EXPECT_NEAR(gun->yaw(), before - 3.0f, 1e-3f);
        EXPECT_FALSE(gun->inSight());
        before = gun->yaw();
        world.RunFrames(1);
        EXPECT_NEAR(gun->yaw(), before - 3.0f, 1e-3f);
        world.RunFrames(10);
        EXPECT_NEAR(math::DeltaAngle(gun->yaw(), 0), 0, 1e-3f);  // home: straight ahead
        target->transform().SetPosition({6, 1, 20});
        world.RunFrames(12);
    }
}

TEST_F(WeaponAiming, LaunchersHaveTheWiderAimingWindow) {
    struct Case {
        const char* asset;
        float offset;  // sideways, at 20 units, right after the turret aimed straight ahead
        bool inSight;
    };
    const Case cases[] = {
        {"Turret_machine", 0.15f, true}, {"Turret_machine", 0.4f, false}, {"Turret_sniper", 0.4f, false},
        {"Turret_rocket", 0.4f, true},   {"Turret_grenade", 0.4f, true},  {"Turret_rocket", 0.7f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asset) + " " + std::to_string(c.offset));
        GunVehicle* gun = Mount(c.asset);
        GameObject* target = Target({0, 1, 20});
        gun->SetTarget(target);
        world.RunFrames(3);
        ASSERT_TRUE(gun->inSight());
        // The window is judged before this frame's turn.
        target->transform().SetPosition({c.offset, 1, 20});
        world.RunFrames(1);
        EXPECT_EQ(gun->inSight(), c.inSight);
        Destroy(gun->gameObject());
        Destroy(target);
        world.RunFrames(1);
    }
}

TEST_F(WeaponAiming, GrenadeBarrelAimsTwentyDegreesHigher) {
    GunVehicle* grenade = Mount("Turret_grenade", {1, 1, 0});
    GunVehicle* machine = Mount("Turret_machine", {-1, 1, 0});
    GameObject* target = Target({0, 1, 30});
    grenade->SetTarget(target);
    machine->SetTarget(target);
    world.RunFrames(20);
    const float lift =
        math::DeltaAngle(grenade->parts().barrel->eulerAngles().x, machine->parts().barrel->eulerAngles().x);
    EXPECT_NEAR(lift, 20.0f, 0.5f);  // pitch down is positive: the grenade barrel is 20 less
    EXPECT_GT(grenade->parts().muzzle->forward().y, 0.3f);
}

TEST_F(WeaponAiming, NothingMovesBeforeABattleSceneIsLoaded) {
    GunVehicle* gun = Mount("Turret_machine");
    gun->SetTarget(Target({6, 1, 20}));
    hud->battleScene = false;
    world.RunFrames(5);
    EXPECT_EQ(gun->yaw(), 0.0f);
    hud->battleScene = true;  // the vehicle was found already: it turns at once
    world.RunFrames(1);
    EXPECT_EQ(gun->yaw(), 2.0f);
}

}  // namespace

namespace {

TEST_F(WeaponAiming, TurretOnEitherSideComesHomeAtThreeDegreesAFrame) {
    for (float side : {-6.0f, 6.0f}) {
        SCOPED_TRACE(side);
        GunVehicle* gun = Mount("Turret_machine");
        GameObject* target = Target({side, 1, 20});
        gun->SetTarget(target);
        world.RunFrames(15);
        ASSERT_TRUE(gun->inSight());
        const float aimed = math::DeltaAngle(0, gun->yaw());
        EXPECT_NEAR(std::abs(aimed), 16.7f, 0.1f);
        target->transform().SetPosition({0, 1, 2});
        for (int i = 1; i <= 3; ++i) {
            world.RunFrames(1);
            EXPECT_NEAR(std::abs(math::DeltaAngle(0, gun->yaw())), std::abs(aimed) - 3.0f * i, 1e-3f);
            // The barrel really turns with the figure.
            const Vector3 f = gun->parts().muzzle->forward();
            EXPECT_NEAR(std::atan2(f.x, f.z) * math::Rad2Deg, math::DeltaAngle(0, gun->yaw()), 0.5f);
        }
        Destroy(gun->gameObject());
        Destroy(target);
        world.RunFrames(1);
    }
}

}  // namespace
