// A vehicle never hurts itself: a turret whose line to the target crosses its own blocks holds
// fire, a rocket flies through the vehicle that launched it, and a blast spares its shooter.
#include "engine/physics/box_collider.h"
#include "game/combat/blast.h"
#include "weapon_scene.h"

using namespace weapon_test;

namespace {

class OwnVehicle : public WeaponScene {
protected:
    static constexpr int kOwnStrength = 1000;

    // A block of the shooter's own vehicle, a cabin standing where the turret would shoot.
    ConnectionPoint* OwnBlock(Vector3 local) {
        GameObject* block = GameObject::Create("Cabina", &shooterRoot->transform());
        block->transform().SetLocalPosition(local);
        block->SetLayer(kVehicleLayer);
        block->AddComponent<BoxCollider>(Vector3(2));
        auto* cp = block->AddComponent<ConnectionPoint>();
        cp->blockHP = kOwnStrength;
        cp->vehicle = shooter;
        return cp;
    }
};

TEST_F(OwnVehicle, ATurretBehindItsOwnCabinHoldsFireAndFiresOnceTheLineIsClear) {
    ConnectionPoint* cabin = OwnBlock({0, 1, 8});
    GunVehicle* machine = Mount("Turret_machine", {0, 1, 0});
    GunVehicle* rocket = Mount("Turret_rocket", {0, 1, -2});
    GameObject* target = Target({0, 1, 40});
    for (GunVehicle* g : {machine, rocket}) g->SetTarget(target);
    bool fired = false;
    for (int i = 0; i < 60; ++i) {
        world.RunFrames(1);
        fired = fired || machine->cooldown() > 0 || rocket->cooldown() > 0;
    }
    EXPECT_FALSE(fired) << "the cabin stands in the line of fire";
    EXPECT_EQ(cabin->blockHP, kOwnStrength);
    EXPECT_EQ(Count("Rocket"), 0);

    // The cabin moves aside: the same turrets fire.
    cabin->transform()->SetLocalPosition({6, 1, 8});
    for (int i = 0; i < 60; ++i) {
        world.RunFrames(1);
        fired = fired || machine->cooldown() > 0;
    }
    EXPECT_TRUE(fired);
}

TEST_F(OwnVehicle, ARocketFliesThroughTheVehicleThatLaunchedItAndHitsTheTarget) {
    ConnectionPoint* cabin = OwnBlock({0, 1, 4});
    Target({0, 1, 14});
    world.RunFrames(1);
    GameObject* obj = GameObject::Create("Rocket");
    obj->transform().SetPosition({0, 1, 1});
    auto* rocket = obj->AddComponent<RocketProjectile>();
    ProjectileLaunch launch;
    launch.damage = 500;
    launch.shooter = shooterRoot;
    rocket->Launch(launch);
    world.RunSeconds(1.5f);
    EXPECT_TRUE(rocket->exploded());
    EXPECT_EQ(cabin->blockHP, kOwnStrength) << "neither its contact nor its blast touches its shooter";
    EXPECT_LT(targetBlock->blockHP, 100000) << "it went on to the target";
}

TEST_F(OwnVehicle, ABlastNextToItsShooterSparesItAndHurtsTheOther) {
    ConnectionPoint* cabin = OwnBlock({0, 1, 1});
    Target({0, 1, 4});
    world.RunFrames(1);
    Blast blast;
    blast.center = {0, 1, 2.5f};
    blast.radius = 4;
    blast.budget = 200;
    blast.pushPerMass = 0.2f;
    blast.shooter = &shooterRoot->transform();
    EXPECT_EQ(ApplyBlast(blast, {}), 1);
    EXPECT_EQ(cabin->blockHP, kOwnStrength);
    EXPECT_LT(targetBlock->blockHP, 100000);
}

}  // namespace
