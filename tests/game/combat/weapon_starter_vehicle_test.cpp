// The starter vehicle as assembly builds it: its machine gun, mounted as the garage mounts it,
// aims at a target ahead, hits it and spends the vehicle's energy.
#include "engine/physics/box_collider.h"
#include "game/core/save_load_data.h"
#include "game/vehicle/vehicle_root_template.h"
#include "weapon_scene.h"

using namespace weapon_test;

namespace {

using StarterVehicleWeapon = WeaponScene;

TEST_F(StarterVehicleWeapon, AssembledTurretHitsATargetAheadAndSpendsEnergy) {
    GameObject::Create("SaveLoad")->AddComponent<SaveLoadData>();
    env.CopyStarterVehicle();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(Vector3(400, 1, 400));

    GameObject* root = VehicleRootTemplate::Build();
    root->transform().SetPosition({0, 2, 0});
    auto* vehicle = root->GetComponent<VehicleController>();
    for (int i = 0; i < 300 && !vehicle->assembly().figuresReady(); ++i) world.RunFrames(1);
    ASSERT_TRUE(vehicle->assembly().figuresReady());
    world.RunSeconds(1.0f);  // settle on the ground

    ASSERT_EQ(vehicle->blocks().weapons().size(), 1u);
    auto* gun = dynamic_cast<GunVehicle*>(vehicle->blocks().weapons()[0].get());
    ASSERT_TRUE(gun && gun->active());
    const Vector3 ahead = root->transform().position() + root->transform().forward() * 25.0f;
    GameObject* target = Target({ahead.x, 1.0f, ahead.z}, 5000);
    gun->SetTarget(target);
    const float energy = vehicle->stats().energy();
    for (int i = 0; i < 120 && targetBlock->blockHP == 5000; ++i) world.RunFrames(1);
    EXPECT_TRUE(gun->inSight());
    EXPECT_LT(targetBlock->blockHP, 5000);
    EXPECT_LT(static_cast<float>(vehicle->stats().energy()), energy);

    // Behind the vehicle lies outside the cone: no shot, the turret goes home.
    target->transform().SetPosition(root->transform().position() - root->transform().forward() * 25.0f);
    world.RunFrames(60);
    EXPECT_FALSE(gun->inSight());
    const int hp = targetBlock->blockHP;
    world.RunFrames(30);
    EXPECT_EQ(targetBlock->blockHP, hp);
}

}  // namespace
