// Breaking off on an assembled vehicle: a cut link drops what hangs behind it, a lost cabin
// takes the whole vehicle apart.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/targets_helper.h"
#include "game/core/connection_point.h"
#include "game/core/damage_data.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/wheel_vehicle.h"
#include "support/test_drivers.h"
#include "tests/game/vehicle/vehicle_scene.h"

using namespace game;

namespace vehicle_test {
namespace {

// Cabin with three wheels on its own sides and a fourth on a frame block off its right rear:
// that frame block is the wheel's only link to the cabin.
SaveArrVehicle WheelOnAnArm() {
    const Quaternion right(0, 0.7071068f, 0.7071068f, 0);  // w, x, y, z
    const Quaternion left(0.7071068f, -0.7071068f, 0, 0);
    // Append order fixes the indexes the test uses: the cabin is block 0, the arm block 1 and the
    // wheel on it block 2. The total of 6 is the cabin plus five entries.
    SaveArrVehicle r;
    r.Append("Block_x1", {1, -0.266f, -0.5f}, right);
    r.Append("Wheel_ordinary", {2, -0.266f, -0.5f}, right);
    r.Append("Wheel_ordinary", {1, -0.266f, 0.5f}, right);
    r.Append("Wheel_ordinary", {-1, -0.266f, -0.5f}, left);
    r.Append("Wheel_ordinary", {-1, -0.266f, 0.5f}, left);
    r.totalBlock = 6;
    return r;
}

class DetachTest : public VehicleScene {
protected:
    // Gives null for a block whose object is gone; an index past the end of the list throws.
    ConnectionPoint* Block(VehicleController* v, size_t i) {
        GameObject* obj = v->blocks().blocks().at(i).get();
        return obj ? obj->GetComponent<ConnectionPoint>() : nullptr;
    }
};

TEST_F(DetachTest, CuttingTheOnlyLinkDropsTheWheelWithinOneCheck) {
    Ground();
    WriteVehicle(WheelOnAnArm());
    VehicleController* v = Spawn({0, 1.2f, 0});
    ASSERT_TRUE(Assemble(v));
    world.RunSeconds(1.0f);
    ASSERT_EQ(v->blocks().blocks().size(), 6u);
    ConnectionPoint* arm = Block(v, 1);
    GameObject* armWheel = v->blocks().blocks()[2].get();
    ASSERT_EQ(arm->gameObject()->name(), "Block_x1");
    ASSERT_EQ(armWheel->name(), "Wheel_ordinary");
    ASSERT_EQ(v->blocks().wheels().size(), 4u);
    const float drive = v->stats().drive();

    // The arm leaves the vehicle inside this call, with no frame in between. Its wheel took no
    // damage, so only the later connection check can drop it.
    ApplyDamage(*arm, DamageData{1000});
    EXPECT_EQ(arm->transform()->parent(), nullptr);
    EXPECT_NE(armWheel->transform().parent(), nullptr) << "the wheel goes only once the check has run";

    // Clean-up after 0.1 s, then one connection check that evaluates after 1 s.
    world.RunSeconds(1.3f);
    EXPECT_EQ(armWheel->transform().parent(), nullptr) << "the wheel fell off";
    EXPECT_EQ(armWheel->GetComponent<WheelVehicle>(), nullptr);
    EXPECT_EQ(armWheel->layer(), 0);
    int attached = 0;
    // Attached blocks are counted by their parent, and entries whose object is gone are skipped.
    // Six blocks less the arm and its wheel leave four.
    for (auto& e : v->blocks().blocks())
        if (e && e->transform().parent() == v->transform()) ++attached;
    EXPECT_EQ(attached, 4) << "the cabin and the three wheels on it stay";
    world.RunSeconds(0.6f);
    // With a drive of zero the subtraction would prove nothing.
    ASSERT_GT(OrdinaryDrive(), 0);
    EXPECT_FLOAT_EQ(v->stats().drive(), drive - static_cast<float>(OrdinaryDrive()))
        << "drive recomputed without the lost wheel";
    // An entry counts only while its body exists, so this holds whether or not the lost wheel
    // keeps a place in the list.
    int live = 0;
    for (auto& w : v->blocks().wheels()) live += w.body ? 1 : 0;
    EXPECT_EQ(live, 3) << "the lost wheel's body is gone, so the drive no longer turns it";
    EXPECT_FALSE(v->life().destroyed());
}

TEST_F(DetachTest, LosingTheCabinBreaksEveryBlockOffAndRemovesTheRootASecondLater) {
    Ground();
    WriteVehicle(StarterRecord());
    VehicleController* v = Spawn({0, 1.2f, 0});
    test_drivers::Computer(*v);  // an enemy: its destruction is credited to the player
    // Set before assembly, so that the enemy is built as a copy of the player's vehicle, whose
    // record was written above.
    v->assembly().SetTemplateName("");
    v->assembly().SetCopiesPlayerVehicle(true);
    ASSERT_TRUE(Assemble(v));
    world.RunSeconds(0.5f);
    // Weak handles do not keep the blocks alive and turn false once they are destroyed. The copy
    // also outlives the vehicle's own list, which goes with the root.
    std::vector<Weak<GameObject>> blocks(v->blocks().blocks().begin(), v->blocks().blocks().end());
    ASSERT_EQ(blocks.size(), 9u);
    Weak<GameObject> root(v->gameObject());

    ConnectionPoint* cabin = v->blocks().cabin();
    ASSERT_NE(cabin, nullptr);
    StandInPlayer();
    // Damage equal to the cabin's remaining HP is enough; it need not go below zero.
    ApplyDamage(*cabin, DamageData{cabin->blockHP, "PlayerVehicle"});
    world.RunFrames(2);
    ASSERT_TRUE(v->life().destroyed());
    for (auto& b : blocks) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->transform().parent(), nullptr) << b->name() << " still on the vehicle";
        EXPECT_EQ(b->layer(), 0);
    }
    EXPECT_EQ(targets->counts().destroyed, 1);
    EXPECT_EQ(targets->counts().shotDown, 2) << "the cabin's hit, then the vehicle's credit";

    // The two waits bracket the one second mark: the root is there at about 0.8 s and gone at
    // about 1.2 s.
    world.RunSeconds(0.8f);
    EXPECT_TRUE(root);
    world.RunSeconds(0.4f);
    EXPECT_FALSE(root) << "the root goes 1 s after the destruction";
    for (auto& b : blocks) EXPECT_TRUE(b) << "loose blocks stay until their own 10 s are up";
    // That makes about 10.7 s since the break-up, past the 10 s of the loose blocks.
    world.RunSeconds(9.5f);
    for (auto& b : blocks) EXPECT_FALSE(b);
}

TEST_F(DetachTest, AVehiclesEndIsCreditedToTheAttackerOfItsLastHitWhateverBrokeTheCabinOff) {
    struct Case {
        const char* lastAttacker;
        int credited;
    } cases[] = {{"PlayerVehicle", 1}, {"VehicleAI_1", 0}, {"", 0}};
    Ground();
    WriteVehicle(StarterRecord());
    StandInPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastAttacker);
        // The counts run on through all cases, so each case is judged by the difference.
        const BattleCounts before = targets->counts();
        VehicleController* v = Spawn({0, 1.2f, 0});
        test_drivers::Computer(*v);
        v->assembly().SetTemplateName("");
        v->assembly().SetCopiesPlayerVehicle(true);
        ASSERT_TRUE(Assemble(v));
        world.RunSeconds(0.5f);
        ConnectionPoint* frame = Block(v, 1);
        // The hits must land on a block other than the cabin, or they would not test who is
        // credited for the cabin's end.
        ASSERT_NE(frame, v->blocks().cabin());
        // The player hits first; the last hit before the end is the case's.
        ApplyDamage(*frame, DamageData{1, "PlayerVehicle", WeaponKind::Machine});
        // One point of damage is meant to leave a name behind, not to break the frame. This second
        // hit replaces the player as last attacker, so the player is credited only in the case
        // that names the player again.
        ApplyDamage(*frame, DamageData{1, c.lastAttacker, WeaponKind::Rocket});
        // Setting the HP directly passes no attacker, so the credit can come only from the earlier
        // hits.
        SetBlockHP(*v->blocks().cabin(), 0);  // as the link check ends a cabin left alone
        world.RunFrames(2);
        ASSERT_TRUE(v->life().destroyed());
        EXPECT_EQ(targets->counts().destroyed - before.destroyed, c.credited);
        // Loose blocks last 10 s, so waiting 11 clears the wreck before the next vehicle spawns at
        // the same place.
        engine::Destroy(v->gameObject());
        world.RunSeconds(11);
    }
}

TEST_F(DetachTest, ThePlayersVehicleDestroyedTellsTheRegistry) {
    Ground();
    WriteVehicle(StarterRecord());
    VehicleController* v = Spawn({0, 1.2f, 0});
    ASSERT_TRUE(Assemble(v));
    world.RunSeconds(0.5f);
    // The player's own loss sets the registry's flag, but it adds nothing to the destroyed or
    // damage counts, which stay at zero.
    ApplyDamage(*v->blocks().cabin(), DamageData{100000, "VehicleAI_1"});
    world.RunFrames(2);
    EXPECT_TRUE(v->life().destroyed());
    EXPECT_TRUE(targets->playerDestroyed());
    EXPECT_EQ(targets->counts().destroyed, 0);
    EXPECT_EQ(targets->counts().damage, 0);
}

}  // namespace
}  // namespace vehicle_test
