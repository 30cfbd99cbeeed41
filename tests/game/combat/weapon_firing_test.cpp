// Firing: what a shot needs (switch, sight, cooldown, energy), what it costs, what it deals and
// shows, and the projectiles the launchers hand their launch record.
#include <cmath>
#include <map>

#include "engine/audio/audio_play_log.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "game/services/sound_synth.h"
#include "support/test_drivers.h"
#include "weapon_scene.h"

using namespace weapon_test;

namespace {

using WeaponFiring = WeaponScene;

// Follows one gun through three energy states: too little for the shot but not yet latched,
// latched, and released again. The number of bullet trails tells whether a shot went off.
TEST_F(WeaponFiring, LastEnergyStillFiresOverdrawingAndTheLatchThenHoldsEveryWeapon) {
    GiveEnergy(100);
    GunVehicle* gun = Mount("Turret_machine");
    // Pins the cost to 5 so the balances below are exact whatever the catalogue says: 1 - 5 = -4
    // for the first shot and 21 - 5 = 16 for the second.
    test_support::ChangeEntry(*gun, [](GunDef& e) { e.powerConsumption = 5; });
    gun->SetTarget(Target({0, 1, 20}));
    shooter->stats().SetEnergy(1);
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(static_cast<float>(shooter->stats().energy()), -4.0f);
    EXPECT_EQ(Count("TrailBullet"), 1);
    EXPECT_FLOAT_EQ(gun->recoil(), 0.0f);  // 5 x 50 went to the body at the next step

    // The vehicle's next frame latches it (its recovery runs in its own update).
    shooter->stats().RecoverEnergy(1.0f / 60);
    // The scene keeps the controller disabled, so the test calls the recovery by hand. GiveEnergy
    // set the recovery to 0, so the call can settle the latch without changing the balance.
    EXPECT_TRUE(shooter->stats().outOfEnergy());
    // With the cooldown cleared, only the latch can hold the gun. Otherwise ten frames without a
    // new trail would prove nothing.
    gun->SetCooldown(0);
    world.RunFrames(10);
    EXPECT_EQ(Count("TrailBullet"), 1);

    // Back above a fifth of the full energy, the latch lets go.
    shooter->stats().SetEnergy(21);
    // Full energy is 100 here, so the threshold is 20 and 21 lies just above it.
    shooter->stats().RecoverEnergy(1.0f / 60);
    EXPECT_FALSE(shooter->stats().outOfEnergy());
    world.RunFrames(1);
    EXPECT_EQ(Count("TrailBullet"), 2);
    EXPECT_FLOAT_EQ(static_cast<float>(shooter->stats().energy()), 16.0f);
}

// Fires three kinds from one vehicle and compares what each leaves in the audio log and on its
// first flash. The log is cleared first because the checks count totals.
TEST_F(WeaponFiring, ShotSoundOnTheVehiclesSourceAndFlashForGunsAndGrenadesNotRockets) {
    SoundSynth::RegisterAll();
    AudioPlayLog::Clear();
    GunVehicle* sniper = Mount("Turret_sniper", {-1, 1, 0});
    GunVehicle* rocket = Mount("Turret_rocket", {1, 1, 0});
    GunVehicle* grenade = Mount("Turret_grenade", {3, 1, 0});
    GameObject* target = Target({0, 1, 30});
    for (GunVehicle* g : {sniper, rocket, grenade}) g->SetTarget(target);
    bool flashed[3] = {false, false, false};
    for (int i = 0; i < 20; ++i) {
        world.RunFrames(1);
        int k = 0;
        // Gathers the flash state over all frames, since a flash may be over before the last one.
        // The order of the guns here fixes the indices checked below: 0 sniper, 1 rocket, 2
        // grenade.
        for (GunVehicle* g : {sniper, rocket, grenade}) flashed[k++] |= g->parts().flashes[0]->isPlaying();
    }
    // Proves that the rocket launcher did fire; without this, its missing sound and flash would
    // also fit a launcher that never shot.
    ASSERT_GT(rocket->cooldown(), 0);
    EXPECT_EQ(AudioPlayLog::Count("sniper"), 1);
    EXPECT_EQ(AudioPlayLog::Count("grenade_launch"), 1);
    EXPECT_EQ(AudioPlayLog::total(), 2);  // the rocket launcher is silent
    // "Vehicle" is the name of the shooter's root, the object that carries the audio source.
    for (const AudioPlay& p : AudioPlayLog::recent()) EXPECT_EQ(p.source, "Vehicle");
    EXPECT_TRUE(flashed[0]);
    EXPECT_FALSE(flashed[1]);
    EXPECT_TRUE(flashed[2]);
}

// The battle flag is off before the gun is mounted and goes on later without a new mount, so the
// gun has to pick up the change by itself and still find its sound source.
TEST_F(WeaponFiring, VehicleFoundBeforeTheBattleSceneWasAnnouncedStillSounds) {
    SoundSynth::RegisterAll();
    AudioPlayLog::Clear();
    hud->battleScene = false;
    GunVehicle* sniper = Mount("Turret_sniper");
    sniper->SetTarget(Target({0, 1, 30}));
    world.RunFrames(3);
    // Being active is not enough to fire: the gun is ready and has a target, yet its cooldown
    // stays at 0 until the scene flag turns on.
    EXPECT_TRUE(sniper->active());
    EXPECT_EQ(sniper->cooldown(), 0.0f);  // no battle yet: no shot
    hud->battleScene = true;
    world.RunFrames(3);
    EXPECT_GT(sniper->cooldown(), 0);
    EXPECT_EQ(AudioPlayLog::Count("sniper"), 1);
}

// Each row mounts one weapon of each of the four kinds, sets one condition, runs 30 frames and
// compares who fired. The rows share one vehicle and world, so each must leave the switches and
// the scene as it found them.
TEST_F(WeaponFiring, EachSwitchStopsItsOwnKindAndOnlyRocketsNeedASightLine) {
    struct Case {
        const char* name;
        int switchOff;  // ChangeAutoFire number, -1 for none
        bool wall;
        bool machine, sniper, rocket, grenade;  // fired
    };
    // Switches 0 to 3 each stop one kind, and 4 must change nothing. In the wall row only the
    // grenade launcher fires; the machine gun, the sniper and the rocket launcher all hold.
    const Case cases[] = {
        {"all on, clear", -1, false, true, true, true, true},
        {"machine guns off", 0, false, false, true, true, true},
        {"sniper guns off", 1, false, true, false, true, true},
        {"rockets off", 2, false, true, true, false, true},
        {"grenades off", 3, false, true, true, true, false},
        {"switch 4 is none", 4, false, true, true, true, true},
        {"wall between", -1, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Projectiles of the case before go first: they explode and vanish in their own time.
        for (const char* kind : {"Rocket", "Grenade"})
            for (GameObject* left : Made(kind)) Destroy(left);
        world.RunFrames(1);
        GunVehicle* machine = Mount("Turret_machine", {-3, 1, 0});
        GunVehicle* sniper = Mount("Turret_sniper", {-1, 1, 0});
        GunVehicle* rocket = Mount("Turret_rocket", {1, 1, 0});
        GunVehicle* grenade = Mount("Turret_grenade", {3, 1, 0});
        GameObject* target = Target({0, 1, 40});
        GameObject* wall = c.wall ? Wall({0, 1, 20}) : nullptr;
        if (c.switchOff >= 0) shooter->ToggleFire(c.switchOff);
        // Count sees only copies that are still alive. A leftover projectile vanishing during the
        // 30 frames would lower the difference, which is why old ones are destroyed before this
        // point.
        const int rocketsBefore = Count("Rocket"), grenadesBefore = Count("Grenade");
        std::map<GunVehicle*, bool> fired;
        for (GunVehicle* g : {machine, sniper, rocket, grenade}) g->SetTarget(target);
        for (int i = 0; i < 30; ++i) {
            world.RunFrames(1);
            // A cooldown above 0 in one frame is enough to count as a shot. The result is kept,
            // because a fast gun's cooldown may be back at 0 by the last frame.
            for (GunVehicle* g : {machine, sniper, rocket, grenade}) fired[g] = fired[g] || g->cooldown() > 0;
        }
        EXPECT_EQ(fired[machine], c.machine);
        EXPECT_EQ(fired[sniper], c.sniper);
        EXPECT_EQ(fired[rocket], c.rocket);
        EXPECT_EQ(fired[grenade], c.grenade);
        EXPECT_EQ(Count("Rocket") - rocketsBefore, c.rocket ? 1 : 0);
        EXPECT_EQ(Count("Grenade") - grenadesBefore, c.grenade ? 1 : 0);

        // The switch flips on each call, so a row that left it off would spoil the rows after it.
        if (c.switchOff >= 0) shooter->ToggleFire(c.switchOff);  // twice restores it
        EXPECT_TRUE(shooter->controls().fire.machine && shooter->controls().fire.sniper &&
                    shooter->controls().fire.rocket && shooter->controls().fire.grenade);
        for (GunVehicle* g : {machine, sniper, rocket, grenade}) Destroy(g->gameObject());
        Destroy(target);
        if (wall) Destroy(wall);
        for (GameObject* o : Made("Grenade")) Destroy(o);
        world.RunFrames(1);
    }
}

// Fires one sniper shot per row and reads the damage from the block's lost strength. The rows vary
// only who drives the shooter, which decides whether a number pops up; the sparks appear in each
// row.
TEST_F(WeaponFiring, HitDealsEightyToHundredTwentyPercentTruncatedWithNumbersOnlyForThePlayer) {
    struct Case {
        const char* name;
        bool computer, player;  // the shooter's driver flags
        bool numbers;
    };
    const Case cases[] = {
        {"player", false, true, true},
        {"computer", true, false, false},
        {"player's vehicle under the computer", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_drivers::DriveAs(*shooter, c.computer, c.player);
        GunVehicle* gun = Mount("Turret_sniper");
        // Without scatter the shot goes straight at the block, so a miss cannot be taken for
        // missing damage.
        test_support::ChangeEntry(*gun, [](GunDef& e) { e.scatter = 0; });
        // The target gets the opposite computer flag from the shooter, so the two never both count
        // as computer driven.
        GameObject* target = Target({0, 1, 20}, 1000, !c.computer);
        gun->SetTarget(target);
        const int popups = Count("TextPopUpParent"), sparks = Count("Sparkles");
        world.RunFrames(3);
        ASSERT_EQ(gun->cooldown() > 0, true);
        const int dealt = 1000 - targetBlock->blockHP;
        // Both bounds are cut to whole numbers like the damage itself: a figure of 33 would give
        // 26.4 and 39.6, so 26 to 39 passes.
        EXPECT_GE(dealt, static_cast<int>(0.8f * gun->entry().damage));
        EXPECT_LE(dealt, static_cast<int>(1.2f * gun->entry().damage));
        EXPECT_EQ(Count("TextPopUpParent") - popups, c.numbers ? 1 : 0);
        EXPECT_EQ(Count("Sparkles") - sparks, 1);
        // The sparks hang on the block they hit.
        ASSERT_FALSE(Made("Sparkles").empty());
        // Copies are listed in the order they were made, so the last one belongs to this row's
        // hit.
        EXPECT_EQ(Made("Sparkles").back()->transform().parent(), targetBlock->transform());
        Destroy(gun->gameObject());
        Destroy(target);
        world.RunFrames(1);
    }
}

TEST_F(WeaponFiring, DamageNumberSitsWithinThirtyPixelsOfTheHitOnTheHudCanvas) {
    GunVehicle* gun = Mount("Turret_machine");
    GameObject* canvas = hud->canvas;
    const Vector3 at(0, 1, 10);
    // Calls the popup directly, without shots, so all 40 numbers belong to the same world point
    // and differ only by their offset.
    for (int i = 0; i < 40; ++i) gun->PopUpText(17, at);
    const Vector3 screen = Camera::main()->WorldToScreenPoint(at);
    const auto popups = Made("TextPopUpParent");
    ASSERT_EQ(popups.size(), 40u);
    float minDx = 1e9f, maxDx = -1e9f;
    for (GameObject* p : popups) {
        EXPECT_EQ(p->transform().parent(), &canvas->transform());
        const Rect r = ui::RectOf(p)->ScreenRect();
        const float dx = r.Center().x - screen.x, dy = r.Center().y - screen.y;
        EXPECT_GE(dx, -30.01f);
        // Whole offsets run from -30 to 29, so the upper bound is one less than the lower one; the
        // extra 0.01 absorbs rounding in the canvas layout.
        EXPECT_LE(dx, 29.01f);
        EXPECT_GE(dy, -30.01f);
        EXPECT_LE(dy, 29.01f);
        EXPECT_NEAR(dx, std::round(dx), 1e-2f);  // whole pixels
        minDx = std::min(minDx, dx);
        maxDx = std::max(maxDx, dx);
    }
    EXPECT_LT(minDx, -15);  // spread over the range, not one point
    EXPECT_GT(maxDx, 15);
    // Behind the camera there is nowhere to show it.
    gun->PopUpText(5, Vector3(0, 4, -20));
    // The camera stands at z = -8, so a point at z = -20 lies behind it and the count stays at the
    // 40 made above.
    EXPECT_EQ(Count("TextPopUpParent"), 40);
}

TEST_F(WeaponFiring, HitBodyIsPushedAlongTheShot) {
    GunVehicle* gun = Mount("Turret_machine");
    test_support::ChangeEntry(*gun, [](GunDef& e) { e.scatter = 0; });
    GameObject* target = Target({0, 1, 20});
    auto* body = target->AddComponent<Rigidbody>();
    body->SetMass(50);
    // With gravity off, the shot is the only thing that sets the body moving.
    body->SetUseGravity(false);
    gun->SetTarget(target);
    world.RunFrames(3);
    ASSERT_GT(gun->cooldown(), 0);
    // The push shows only after a physics step, so more frames run before the velocity is read.
    // The check asks for half the estimate, which leaves room for a low damage roll: for damage 10
    // the estimate is 51 x 10 x 4 / 50 = 40.8 times the step, and 20.4 is enough.
    world.RunFrames(2);
    // Pushed away from the shooter with about (mass + 1) x damage x 4 / mass for a step.
    EXPECT_GT(body->velocity().z, 0.5f * 51 * gun->entry().damage * 4 / 50 * Time::fixedDeltaTime);
}

// Checks the launch in two stages: first the records handed over while the grenade still waits,
// then, one frame later, the throw and its kick.
TEST_F(WeaponFiring, RocketAndGrenadeGetTheirLaunchRecordAndTheGrenadeIsThrownAtTheNextStep) {
    test_drivers::Computer(*shooter);
    // The scene makes the shooter's body kinematic; it must be free to move for the kick to show
    // as velocity.
    shooterBody->SetIsKinematic(false);
    shooterBody->SetUseGravity(false);
    GunVehicle* rocket = Mount("Turret_rocket", {-1, 1, 0});
    GunVehicle* grenade = Mount("Turret_grenade", {1, 1, 0});
    GameObject* target = Target({0, 1, 40});
    rocket->SetTarget(target);
    grenade->SetTarget(target);
    // Stops in the first frame that has a grenade. Running on would let the throw happen before
    // the pending state can be checked.
    for (int i = 0; i < 30 && Count("Grenade") == 0; ++i) world.RunFrames(1);
    ASSERT_EQ(Count("Rocket"), 1);
    ASSERT_EQ(Count("Grenade"), 1);

    const ProjectileLaunch& r = Made("Rocket")[0]->GetComponent<RocketProjectile>()->launch();
    EXPECT_EQ(r.target.get(), target);
    EXPECT_EQ(r.gun.get(), rocket);
    EXPECT_EQ(r.damage, static_cast<int>(rocket->entry().damage));
    EXPECT_TRUE(r.ai);
    EXPECT_FALSE(r.isClient);
    EXPECT_EQ(Made("Rocket")[0]->transform().rotation(), rocket->parts().muzzle->rotation());

    GameObject* g = Made("Grenade")[0];
    const ProjectileLaunch& gl = g->GetComponent<GrenadeProjectile>()->launch();
    EXPECT_EQ(gl.gun.get(), grenade);
    EXPECT_EQ(gl.damage, static_cast<int>(grenade->entry().damage));
    EXPECT_TRUE(gl.ai);
    EXPECT_TRUE(grenade->grenadePending());
    // This value has two meanings in turn: the distance to the target while the throw is pending,
    // and the clamped force afterwards.
    const float distance = grenade->grenadePower();
    EXPECT_NEAR(distance, math::Distance(grenade->parts().muzzle->position(), target->transform().position()),
                0.1f);
    // Read before the next frame, in which the kick may move the vehicle and its muzzle.
    const Vector3 throwDir = grenade->parts().muzzle->forward();

    world.RunFrames(1);
    EXPECT_FALSE(grenade->grenadePending());
    // At a distance of 40 this gives 11 x 40 + 850 = 1290. The grenade has a mass of 1, so its
    // speed after one step is simply the force times the step length.
    const float force = 11 * distance + 850;
    const Vector3 v = g->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(glm::dot(v, throwDir), force * Time::fixedDeltaTime, force * Time::fixedDeltaTime * 0.05f);
    // The stored value is held between 1000 and 5000, while the speed above is checked against the
    // plain force. They would differ at a distance of 10, where 960 is stored as 1000.
    EXPECT_NEAR(grenade->grenadePower(), std::clamp(force, 1000.0f, 5000.0f), 1e-2f);
    // The throw kicks the vehicle back: an impulse of the same size on its 100 units of mass.
    EXPECT_LT(shooterBody->velocity().z, -0.8f * force / 100);
}

}  // namespace

namespace {

// The scatter and the damage spread come from the engine's seeded random numbers.
TEST_F(WeaponFiring, SameSeedSameShots) {
    // Seeds the random numbers before anything is built, plays 120 frames with a fresh gun and
    // target, and returns the strengths the block went through.
    auto run = [this](uint32_t seed) {
        Random::InitState(seed);
        GunVehicle* gun = Mount("Turret_machine");
        test_support::ChangeEntry(*gun, [](GunDef& e) { e.scatter = 0.01f; });
        GameObject* target = Target({0, 1, 20}, 100000);
        gun->SetTarget(target);
        std::vector<int> strength;
        for (int i = 0; i < 120; ++i) {
            world.RunFrames(1);
            // Adds an entry only when the strength changed, so the list starts with the first
            // value seen and does not grow between hits.
            if (strength.empty() || strength.back() != targetBlock->blockHP)
                strength.push_back(targetBlock->blockHP);
        }
        Destroy(gun->gameObject());
        Destroy(target);
        world.RunFrames(1);
        return strength;
    };
    const std::vector<int> first = run(11);
    // Makes sure there are enough hits to compare; two nearly empty lists would match whatever the
    // seed.
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

}  // namespace
