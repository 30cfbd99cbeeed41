// Hits on single blocks: strength, breaking off, hit sounds, what the player's results count,
// and the online path that only reports hits. The vehicle root here never starts, so nothing
// but the block under test changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_play_log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/gun_vehicle.h"
#include "game/combat/targets_helper.h"
#include "game/core/block_links.h"
#include "game/core/connection_point.h"
#include "game/core/damage_data.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/sync_vehicle_hits.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/wheel_vehicle.h"
#include "support/test_drivers.h"
#include "tests/game/vehicle/vehicle_scene.h"

using namespace engine;

using namespace game;

namespace {

// Stands in for the online vehicle component and writes down what it is told.
class RecordingSync : public Component, public SyncVehicleHits {
public:
    // One reported hit, with the arguments exactly as BlockShot received them.
    struct Shot {
        std::string vehicle;
        int serial, damage;
    };
    std::vector<Shot> shots;
    std::vector<int> destBlocks;
    std::vector<bool> destWhileAttached;  // the block was still on the vehicle when reported
    int combines = 0;
    // The block whose parent is looked at during DestBlock. While it is null, destWhileAttached
    // records false.
    GameObject* watched = nullptr;

    void BlockShot(const std::string& id, int32_t serial, int32_t damage) override {
        shots.push_back({id, serial, damage});
    }
    void DestBlock(int32_t serial) override {
        destBlocks.push_back(serial);
        // The parent has to be read during the call: by the time a test can look, the block has
        // already been detached and the order of the two steps is lost.
        destWhileAttached.push_back(watched && watched->transform().parent() != nullptr);
    }
    void CombineBlock() override { ++combines; }
};

class BlockDamageTest : public ::testing::Test {
protected:
    BlockDamageTest() {
        // Block links and the play log are shared between tests, so both are cleared before
        // anything is built. The links are cleared again in the destructor.
        BlockLinks::Reset();
        AudioPlayLog::Clear();
        targets = GameObject::Create("Targets")->AddComponent<TargetsHelper>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->AddComponent<Camera>()->isMain = true;
        hud = cam->AddComponent<vehicle_test::FakeHud>();
        // Needs hud, which is set just above, because Player stores the vehicle there.
        Player(kPlayer);
        // Two clips, so a test can tell a varied choice from one that always plays the same sound.
        hits = {AudioClip::Create("hit_a", 0.3f), AudioClip::Create("hit_b", 0.3f)};
    }
    ~BlockDamageTest() override { BlockLinks::Reset(); }

    // A vehicle root with a sound source and one block under it; the root's controller is
    // switched off before it starts, so it only answers whose vehicle this is.
    ConnectionPoint* Vehicle(const char* name, bool computer, bool players, int hp,
                             BlockType kind = BlockType::Block) {
        // root, block, source and vehicle are overwritten on each call and refer only to the
        // latest vehicle. Tests that build several in a loop destroy the old pair first.
        root = GameObject::Create(name);
        root->transform().SetPosition({0, 5, 0});
        source = root->AddComponent<AudioSource>();
        vehicle = root->AddComponent<VehicleController>();
        vehicle->SetEnabled(false);
        test_drivers::DriveAs(*vehicle, computer, players);
        block = GameObject::Create("Block_x1", &root->transform());
        block->transform().SetLocalPosition({1, 0, 0});
        // Layer 9 is the attached state. BrokenOff looks for layer 0, so a block that started on 0
        // would prove nothing.
        block->SetLayer(9);
        auto* cp = block->AddComponent<ConnectionPoint>();
        cp->typeBlock.blockType = kind;
        cp->blockHP = hp;
        cp->serialNumber = 3;
        cp->myAudio = source;
        cp->sndMetalHit = hits;
        cp->vehicle = vehicle;
        return cp;
    }

    // The player's vehicle as the HUD names it: its hits are the player's results.
    void Player(const char* name) {
        // A separate object from the vehicle being hit. It lends its name to the comparison with a
        // hit's attacker and takes no damage itself.
        GameObject* own = GameObject::Create(name);
        auto* v = own->AddComponent<VehicleController>();
        v->SetEnabled(false);
        test_drivers::Player(*v);
        hud->player = v;
    }

    bool BrokenOff() const {
        // All four conditions must hold: no parent, layer 0, a body, and physics moving that body.
        // A block that is merely detached, or left kinematic, does not count as broken off.
        auto* body = block->GetComponent<Rigidbody>();
        return block->transform().parent() == nullptr && block->layer() == 0 && body && !body->isKinematic();
    }

    static constexpr const char* kPlayer = "PlayerVehicle";

    World world;
    vehicle_test::FakeHud* hud = nullptr;
    TargetsHelper* targets = nullptr;
    std::vector<AudioClipPtr> hits;
    GameObject* root = nullptr;
    GameObject* block = nullptr;
    AudioSource* source = nullptr;
    VehicleController* vehicle = nullptr;
};

struct HitCase {
    // hp and hit go in and the rest is expected. The counted values are what this one hit adds,
    // not running totals.
    const char* what;
    int hp;
    DamageData hit;
    bool computerVehicle, playersVehicle;
    int hpAfter;
    bool broken;
    int sounds, countedDamage, countedBlocks;
};

TEST_F(BlockDamageTest, HitsLowerStrengthBreakAtZeroAndCreditFollowsTheAttacker) {
    const char* computer = "VehicleAI_1";
    // A hit is credited only when the block had strength left, the attacker's name equals the
    // player's exactly, and the vehicle is driven by the computer without being the player's own.
    // Each row that counts nothing breaks one of these or more. Damage is credited as the hit's
    // full size: 50 on a block of 30 leaves -20 and counts 50.
    const HitCase cases[] = {
        {"30 hit for 30 breaks off", 30, {30, kPlayer}, true, false, 0, true, 1, 30, 1},
        {"30 hit for 29 stays with 1", 30, {29, kPlayer}, true, false, 1, false, 1, 29, 0},
        {"overkill counts the whole hit", 30, {50, kPlayer}, true, false, -20, true, 1, 50, 1},
        {"already at 0: nothing, no sound", 0, {10, kPlayer}, true, false, 0, false, 0, 0, 0},
        {"already below 0: nothing", -5, {10, kPlayer}, true, false, -5, false, 0, 0, 0},
        {"computer on computer counts nothing", 30, {30, computer}, true, false, 0, true, 1, 0, 0},
        {"computer on the player counts nothing", 30, {30, computer}, false, true, 0, true, 1, 0, 0},
        {"no shooter counts nothing", 30, {30, ""}, true, false, 0, true, 1, 0, 0},
        {"a shooter named like no player counts nothing",
         30,
         {30, "PlayerVehicle2"},
         true,
         false,
         0,
         true,
         1,
         0,
         0},
        {"player's own vehicle on autopilot counts nothing",
         30,
         {40, kPlayer},
         true,
         true,
         -10,
         true,
         1,
         0,
         0},
        {"a vehicle no computer drives is no enemy", 100, {10, kPlayer}, false, false, 90, false, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The targets object lives through all the rows, so each row is measured as a difference
        // from this copy.
        const BattleCounts before = targets->counts();
        AudioPlayLog::Clear();
        ConnectionPoint* cp = Vehicle("Enemy", c.computerVehicle, c.playersVehicle, c.hp);
        ApplyDamage(*cp, c.hit);
        EXPECT_EQ(cp->blockHP, c.hpAfter);
        EXPECT_EQ(BrokenOff(), c.broken);
        EXPECT_EQ(AudioPlayLog::total(), c.sounds);
        EXPECT_EQ(targets->counts().damage - before.damage, c.countedDamage);
        EXPECT_EQ(targets->counts().shotDown - before.shotDown, c.countedBlocks);
        EXPECT_EQ(targets->counts().destroyed, 0) << "a vehicle is credited by the vehicle, not the block";
        EXPECT_EQ(vehicle->life().lastHit().attacker, c.hp > 0 ? c.hit.attacker : "")
            << "the vehicle keeps the last hit that took strength off it";
        engine::Destroy(root);
        // Destroyed separately because a broken-off block no longer hangs under the root and would
        // be left behind in the next row.
        engine::Destroy(block);
        world.Step(1 / 60.0f);
    }
}

TEST_F(BlockDamageTest, SecondHitOnABrokenBlockChangesNothing) {
    ConnectionPoint* cp = Vehicle("Enemy", true, false, 30);
    ApplyDamage(*cp, {30, kPlayer});
    ASSERT_TRUE(BrokenOff());
    AudioPlayLog::Clear();
    // Once the strength is 0, the direct hit and the relayed one must both do nothing. If either
    // still worked, the strength would fall to -30, a sound would play, or the damage would be
    // counted a second time.
    ApplyDamage(*cp, {30, kPlayer});
    DamageBlockClient(*cp, 30);
    EXPECT_EQ(cp->blockHP, 0);
    EXPECT_EQ(AudioPlayLog::total(), 0);
    EXPECT_EQ(targets->counts().damage, 30);
    EXPECT_EQ(targets->counts().shotDown, 1);
}

TEST_F(BlockDamageTest, HitSoundIsOneOfTheHudClipsAndSilentWithoutASource) {
    ConnectionPoint* cp = Vehicle("Enemy", true, false, 1000);
    // These hits name no attacker and are far too weak to break the block. Forty of them are
    // enough for both clips to turn up when the choice varies.
    for (int i = 0; i < 40; ++i) ApplyDamage(*cp, {1});
    EXPECT_EQ(AudioPlayLog::Count("hit_a") + AudioPlayLog::Count("hit_b"), 40);
    EXPECT_GT(AudioPlayLog::Count("hit_a"), 0);
    EXPECT_GT(AudioPlayLog::Count("hit_b"), 0);

    AudioPlayLog::Clear();
    // Two separate ways to be silent, first no source and then no clips. Neither may stop the
    // damage: 1000 less 40, 1 and 1 leaves the 958 checked at the end.
    cp->myAudio = nullptr;
    ApplyDamage(*cp, {1});
    cp->myAudio = source;
    cp->sndMetalHit.clear();
    ApplyDamage(*cp, {1});
    EXPECT_EQ(AudioPlayLog::total(), 0);
    EXPECT_EQ(cp->blockHP, 958);
}

TEST_F(BlockDamageTest, BreakingOffThrowsTheBlockUpAndRemovesItTenSecondsLater) {
    ConnectionPoint* cp = Vehicle("Enemy", true, false, 50);
    block->AddComponent<MeshRenderer>()->SetEnabled(false);  // the merged mesh had replaced it
    // A child on the vehicle layer, to show that the layer change reaches below the block itself.
    GameObject* child = GameObject::Create("Point_Far_0", &block->transform());
    child->SetLayer(9);
    Vector3 before = block->transform().position();
    ApplyDamage(*cp, {50});

    ASSERT_TRUE(BrokenOff());
    EXPECT_EQ(child->layer(), 0) << "the whole loose part leaves the vehicle layer";
    EXPECT_EQ(block->transform().position(), before) << "detached where it stood";
    EXPECT_TRUE(block->GetComponent<MeshRenderer>()->enabled());
    auto* body = block->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 10);
    world.RunFrames(3);
    EXPECT_GT(body->velocity().y, 5.0f) << "75 impulse on 10 mass: 7.5 up, less what gravity took";

    // A weak reference goes empty when its object is destroyed, so the removal can be tested
    // without touching a dead pointer. The first wait ends before ten seconds have passed since
    // the break, the second after.
    Weak<GameObject> loose(block);
    world.RunSeconds(9.5f);
    EXPECT_TRUE(loose);
    world.RunSeconds(1.0f);
    EXPECT_FALSE(loose);
}

TEST_F(BlockDamageTest, BrokenWheelAndWeaponLoseTheirFunction) {
    ConnectionPoint* cp = Vehicle("Enemy", true, false, 20, BlockType::Wheel);
    auto* own = block->AddComponent<Rigidbody>();
    // Differs from the 10 that a block without its own body receives, so the last check can tell a
    // kept body from a new one.
    own->SetMass(2);
    auto* joint = block->AddComponent<FixedJoint>();
    // The joint ties the block to its vehicle. If it outlived the break, the loose wheel would
    // still be held by the root.
    joint->SetConnectedBody(root->AddComponent<Rigidbody>());
    GameObject* phys = GameObject::Create("colliderWheel", &block->transform());
    Rigidbody* wheelBody = phys->AddComponent<Rigidbody>();
    auto* wheel = block->AddComponent<WheelVehicle>();
    wheel->colliderWheel = phys;
    wheel->powerWheel = 30;
    block->AddComponent<GunVehicle>();
    Weak<Rigidbody> wheelBodyRef(wheelBody);

    ApplyDamage(*cp, {20});
    // The components are looked up only after a frame has run, so their removal need not be
    // immediate.
    world.Step(1 / 60.0f);
    EXPECT_EQ(block->GetComponent<WheelVehicle>(), nullptr);
    EXPECT_EQ(block->GetComponent<GunVehicle>(), nullptr);
    EXPECT_EQ(block->GetComponent<FixedJoint>(), nullptr);
    EXPECT_FALSE(wheelBodyRef) << "the vehicle it fell off must not keep turning it";
    EXPECT_FLOAT_EQ(block->GetComponent<Rigidbody>()->mass(), 2) << "a block with its own body keeps it";
}

// Unlike ApplyDamage, where 50 on a strength of 30 leaves -20 and breaks the block, setting a
// negative value only stores it. The value 0 alone means destroyed here, and it is also the only
// one reported through DestBlock.
TEST_F(BlockDamageTest, SetBlockHPStoresAnyValueButOnlyZeroBreaksOff) {
    struct Case {
        const char* what;
        int value;
        bool broken;
    };
    const Case cases[] = {{"negative is stored only", -5, false},
                          {"positive is stored", 7, false},
                          {"zero breaks off", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionPoint* cp = Vehicle("Enemy", true, false, 100);
        auto* sync = root->AddComponent<RecordingSync>();
        SetBlockHP(*cp, c.value);
        EXPECT_EQ(cp->blockHP, c.value);
        EXPECT_EQ(BrokenOff(), c.broken);
        EXPECT_EQ(sync->destBlocks.size(), c.broken ? 1u : 0u);
        // Setting the strength is not a hit, so nobody is credited, not even when the block breaks
        // off.
        EXPECT_EQ(targets->counts().damage, 0);
        engine::Destroy(root);
        engine::Destroy(block);
        world.Step(1 / 60.0f);
    }
}

TEST_F(BlockDamageTest, ZeroOnANetworkedCabinReportsItsSerialBeforeBreakingOff) {
    ConnectionPoint* cp = Vehicle("Vehicle 7", false, false, 250, BlockType::Cabina);
    // 0 is a valid serial and must be reported like any other, not taken to mean that there is
    // none.
    cp->serialNumber = 0;
    cp->netController = true;
    auto* sync = root->AddComponent<RecordingSync>();
    sync->watched = block;
    SetBlockHP(*cp, 0);
    ASSERT_EQ(sync->destBlocks, std::vector<int>{0});
    // The report has to come first, while the block still belongs to the vehicle; BrokenOff below
    // confirms that the detaching followed.
    EXPECT_TRUE(sync->destWhileAttached.front());
    EXPECT_EQ(sync->combines, 1) << "the vehicle's meshes are merged again without the cabin";
    EXPECT_TRUE(BrokenOff());

    // A block that already left its vehicle is not thrown again when set to 0 once more.
    Vector3 v = block->GetComponent<Rigidbody>()->velocity();
    SetBlockHP(*cp, 0);
    // No frame runs between the two readings, so any change in velocity could only come from a
    // second throw.
    EXPECT_EQ(block->GetComponent<Rigidbody>()->velocity(), v);
    EXPECT_EQ(sync->combines, 1);
}

TEST_F(BlockDamageTest, NetworkedEnemyBlockIsReportedEveryHitAndCountedShotDownOnce) {
    // The local player's own networked vehicle, through which hits are reported.
    GameObject* me = GameObject::Create("Vehicle 1");
    // Hits on another player's block are reported through this component on the shooter's own
    // vehicle, not through the vehicle that was hit.
    auto* mine = me->AddComponent<RecordingSync>();
    Player("Vehicle 1");

    for (BlockType kind : {BlockType::Block, BlockType::Cabina}) {
        SCOPED_TRACE(kind == BlockType::Cabina ? "cabin" : "frame block");
        const BattleCounts before = targets->counts();
        mine->shots.clear();
        AudioPlayLog::Clear();
        ConnectionPoint* cp = Vehicle("Vehicle 7", false, false, 100, kind);
        cp->netController = true;
        // The report carries this name and the serial, which together tell the receiver which
        // block was hit.
        cp->isClient = true;
        cp->nameVehicle = "Vehicle 7";
        cp->syncVehicleLocalPlayer = mine;

        // With a strength of 100 and hits of 40, each ApplyDamage leaves the strength alone and
        // the relay then lowers it: 100, 60, 20, -20. The third hit finds 20 left, so it is
        // counted as shot down at once, before its relay breaks the block off.
        for (int hit = 1; hit <= 3; ++hit) {
            ApplyDamage(*cp, {40, "Vehicle 1"});
            EXPECT_EQ(cp->blockHP, 100 - 40 * (hit - 1)) << "the shooter never changes the strength itself";
            EXPECT_EQ(targets->counts().shotDown - before.shotDown, hit == 3 ? 1 : 0);
            DamageBlockClient(*cp, 40);  // the server's relay comes back to every client
        }
        EXPECT_TRUE(BrokenOff());
        ASSERT_EQ(mine->shots.size(), 3u);
        for (const auto& s : mine->shots) {
            EXPECT_EQ(s.vehicle, "Vehicle 7");
            EXPECT_EQ(s.serial, 3);
            EXPECT_EQ(s.damage, 40);
        }
        // All three hits count in full, 3 times 40, although the block only had 100 to lose.
        EXPECT_EQ(targets->counts().damage - before.damage, 120);
        EXPECT_EQ(targets->counts().shotDown - before.shotDown, 1);
        // On a networked vehicle, shooting down the cabin also counts the vehicle as destroyed,
        // while a frame block counts only as a block.
        EXPECT_EQ(targets->counts().destroyed - before.destroyed, kind == BlockType::Cabina ? 1 : 0);
        EXPECT_TRUE(cp->isDestroy);
        EXPECT_EQ(AudioPlayLog::total(), 6) << "one sound per hit and one per relayed hit";
        engine::Destroy(root);
        engine::Destroy(block);
        world.Step(1 / 60.0f);
    }
}

TEST_F(BlockDamageTest, NetworkedHitsAfterTheDestroyingOneAreReportedButNotCounted) {
    GameObject* me = GameObject::Create("Vehicle 1");
    auto* mine = me->AddComponent<RecordingSync>();
    Player("Vehicle 1");
    ConnectionPoint* cp = Vehicle("Vehicle 7", false, false, 30);
    cp->netController = true;
    cp->nameVehicle = "Vehicle 7";
    cp->syncVehicleLocalPlayer = mine;

    ApplyDamage(*cp, {40, "Vehicle 1"});  // relay still on its way: the block stands at 30
    // The strength still reads 30, so it cannot show that the first hit was already enough. The
    // second hit is reported all the same, but the totals stay at 40 damage and one block.
    ApplyDamage(*cp, {40, "Vehicle 1"});
    EXPECT_EQ(mine->shots.size(), 2u);
    EXPECT_EQ(targets->counts().damage, 40);
    EXPECT_EQ(targets->counts().shotDown, 1);
    // Being counted as shot down does not detach the block. That waits for the relayed damage,
    // which never arrives in this test.
    EXPECT_FALSE(BrokenOff());

    // Without the local player's networked vehicle nothing is reported or counted.
    ConnectionPoint* other = Vehicle("Vehicle 9", false, false, 30);
    // syncVehicleLocalPlayer is not set on this block. The hit is then dropped whole: no sound, no
    // loss of strength and no further report, so the earlier two shots remain the only ones.
    other->netController = true;
    AudioPlayLog::Clear();
    ApplyDamage(*other, {40, "Vehicle 1"});
    EXPECT_EQ(other->blockHP, 30);
    EXPECT_EQ(AudioPlayLog::total(), 0);
    EXPECT_EQ(mine->shots.size(), 2u);
}

}  // namespace
