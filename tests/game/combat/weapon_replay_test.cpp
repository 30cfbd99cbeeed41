// Replayed shots of a remote vehicle: shown near the camera only, never damaging.
#include "weapon_scene.h"

using namespace weapon_test;

namespace {

using WeaponReplay = WeaponScene;

// The camera hangs above the machine gun only, but the other weapons are at most 4 units aside. At
// 199 the grenade launcher's distance is sqrt(199² + 4²), about 199.04, so one expected answer
// holds for all three.
TEST_F(WeaponReplay, ShotsBeyondTwoHundredUnitsFromTheCameraShowNothing) {
    struct Case {
        float cameraDistance;
        bool shown;
    };
    for (const Case c : {Case{199, true}, Case{201, false}}) {
        SCOPED_TRACE(c.cameraDistance);
        GunVehicle* machine = Mount("Turret_machine", {-1, 1, 0});
        GunVehicle* rocket = Mount("Turret_rocket", {1, 1, 0});
        GunVehicle* grenade = Mount("Turret_grenade", {3, 1, 0});
        GameObject* target = Target({0, 1, 20}, 300);
        for (GunVehicle* g : {machine, rocket, grenade}) g->SetTarget(target);
        // The camera straight above the machine gun's block.
        camera->transform().SetPosition(machine->transform()->position() + Vector3(0, c.cameraDistance, 0));
        // Count sees only copies that still exist, and rockets or trails of the first pass may
        // linger into the second, so the checks compare differences.
        const int trails = Count("TrailBullet"), rockets = Count("Rocket"), grenades = Count("Grenade");
        machine->FireGunClient();
        rocket->FireRocketClient();
        grenade->FireGrenageClient();
        const int n = c.shown ? 1 : 0;
        EXPECT_EQ(Count("TrailBullet") - trails, n);
        EXPECT_EQ(Count("Rocket") - rockets, n);
        EXPECT_EQ(Count("Grenade") - grenades, n);
        EXPECT_EQ(targetBlock->blockHP, 300);  // never damage
        if (c.shown) {
            const ProjectileLaunch& r = Made("Rocket").back()->GetComponent<RocketProjectile>()->launch();
            EXPECT_TRUE(r.isClient);
            EXPECT_FALSE(r.ai);
            EXPECT_TRUE(Made("Grenade").back()->GetComponent<GrenadeProjectile>()->launch().isClient);
            EXPECT_TRUE(grenade->grenadePending());  // thrown at the next step like a real one
        }
        // Both passes mount at the same places, so the weapons, the target and the grenade copies
        // go before the next pass.
        for (GunVehicle* g : {machine, rocket, grenade}) Destroy(g->gameObject());
        Destroy(target);
        for (GameObject* o : Made("Grenade")) Destroy(o);
        world.RunFrames(1);
    }
}

// The camera stays where SetUp puts it, about 8.5 units from the rocket launcher, so distance
// cannot be what holds these shots back; the missing SetTarget call is.
TEST_F(WeaponReplay, LaunchersReplayOnlyWithATarget) {
    GunVehicle* rocket = Mount("Turret_rocket");
    GunVehicle* grenade = Mount("Turret_grenade", {2, 1, 0});
    rocket->FireRocketClient();
    grenade->FireGrenageClient();
    EXPECT_EQ(Count("Rocket"), 0);
    EXPECT_EQ(Count("Grenade"), 0);
}

}  // namespace
