// Weapons of networked vehicles: the local player's own fires and reports its shots; the
// remote copy of another player's vehicle follows its owner's target by name and never fires
// by itself.
#include <algorithm>
#include <string>
#include <vector>

#include "game/vehicle/sync_vehicle_fire.h"
#include "weapon_scene.h"

using namespace weapon_test;

namespace {

// Answers the weapons' network questions from plain fields and writes down reported shots instead
// of sending them. A test sets the fields to play the remote owner and the match, then reads the
// shots back.
class RecordingFireSync : public Component, public SyncVehicleFire {
public:
    bool local = true;
    std::string targetName;
    std::vector<Weak<GameObject>> vehicles;  // the match's registry
    struct Shot {
        int machine, rocket, grenade;
        bool operator==(const Shot&) const = default;
    };
    std::vector<Shot> shots;

    bool IsLocalPlayer() const override { return local; }
    std::string TargetName() const override { return targetName; }
    GameObject* FindVehicle(const std::string& name) const override {
        // The references are weak, so a destroyed vehicle is passed over. An unknown name gives
        // null, and with equal names the first one wins.
        for (const auto& v : vehicles)
            if (v && v->name() == name) return v.get();
        return nullptr;
    }
    void SendFireGun(int m, int r, int g) override { shots.push_back({m, r, g}); }
};

class WeaponOnline : public WeaponScene {
protected:
    // Both tests call this before Mount, so the sync is already on the vehicle root when the
    // weapons are built.
    RecordingFireSync* Networked(bool local) {
        auto* sync = shooterRoot->AddComponent<RecordingFireSync>();
        sync->local = local;
        return sync;
    }
};

TEST_F(WeaponOnline, LocalPlayersShotsAreReportedByKindAndDoNotPushHere) {
    RecordingFireSync* sync = Networked(true);
    GunVehicle* machine = Mount("Turret_machine", {-1, 1, 0});
    GunVehicle* rocket = Mount("Turret_rocket", {1, 1, 0});
    GunVehicle* grenade = Mount("Turret_grenade", {3, 1, 0});
    test_support::ChangeEntry(*machine, [](GunDef& e) { e.scatter = 0; });
    GameObject* target = Target({0, 1, 30});
    auto* body = target->AddComponent<Rigidbody>();
    // Without gravity the velocity stays exactly zero unless a shot pushes the body, which the
    // last check relies on.
    body->SetUseGravity(false);
    for (GunVehicle* g : {machine, rocket, grenade}) g->SetTarget(target);
    world.RunFrames(6);
    EXPECT_TRUE(machine->networked() && machine->localPlayer());
    using Shot = RecordingFireSync::Shot;
    int machineShots = 0;
    for (const Shot& s : sync->shots) machineShots += s == Shot{1, 0, 0};
    // The machine gun may fire again within the six frames, so at least one report is asked for;
    // each launcher must report exactly once.
    EXPECT_GE(machineShots, 1);
    EXPECT_EQ(std::count(sync->shots.begin(), sync->shots.end(), Shot{0, 1, 0}), 1);
    EXPECT_EQ(std::count(sync->shots.begin(), sync->shots.end(), Shot{0, 0, 1}), 1);
    EXPECT_LT(targetBlock->blockHP, 100000);  // offline target: the hit lands here
    EXPECT_EQ(body->velocity(), Vector3(0));  // the other clients' replays push it
}

TEST_F(WeaponOnline, RemoteCopyFollowsItsOwnersTargetByNameAndNeverFiresByItself) {
    RecordingFireSync* sync = Networked(false);
    GunVehicle* gun = Mount("Turret_machine");
    GameObject* enemy = Target({-30, 1, -30});  // behind: a remote copy aims anywhere
    // The owner's target travels as a name, so the enemy needs one of its own to be looked up by.
    enemy->SetName("Vehicle 7");
    world.RunFrames(1);
    EXPECT_TRUE(gun->networked());
    EXPECT_FALSE(gun->localPlayer());

    sync->targetName = "Vehicle 7";  // not registered yet
    world.RunFrames(2);
    EXPECT_EQ(gun->target(), nullptr);
    sync->vehicles.emplace_back(enemy);
    world.RunFrames(2);
    EXPECT_EQ(gun->target(), enemy);
    // Gives the turret time to swing round to a target behind it.
    world.RunFrames(120);
    EXPECT_TRUE(gun->inSight());
    // A dot product above 0.99 means the muzzle points within about 8 degrees of the target.
    EXPECT_GT(glm::dot(gun->parts().muzzle->forward(), math::Normalized(Vector3(-30, 0, -30))), 0.99f);
    // The gun is on target by now, so its aim is not what keeps it from firing.
    EXPECT_TRUE(sync->shots.empty());
    EXPECT_EQ(Count("TrailBullet"), 0);
    EXPECT_EQ(targetBlock->blockHP, 100000);

    // The enemy stays registered, so the target is lost through the empty name alone.
    sync->targetName.clear();  // the owner lost its target
    world.RunFrames(1);
    EXPECT_EQ(gun->target(), nullptr);
}

}  // namespace
