// The area effect of an explosion: the damage budget shrinks with every vehicle-layer collider
// in overlap order, only block components receive hits, and a replayed shot only pushes.
#include "game/combat/blast.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/block_definition.h"
#include "game/core/block_links.h"
#include "game/core/connection_point.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kStrength = 1000;

struct Shown {
    int damage;
    Vector3 position;
};

// The body has gravity switched off, so the vehicle's parts stay where a test puts them during the
// step before the blast. BlockLinks is reset at both ends because it is reached through static
// calls, not through this fixture's world.
class BlastTest : public ::testing::Test {
protected:
    BlastTest() {
        BlockLinks::Reset();
        vehicle = GameObject::Create("Vehicle");
        body = vehicle->AddComponent<Rigidbody>();
        body->SetMass(200);
        body->SetUseGravity(false);
    }
    ~BlastTest() override { BlockLinks::Reset(); }

    // A collider on the vehicle layer at x along the vehicle, with or without a block
    // component; created in the order the overlap test returns them.
    GameObject* Part(float x, bool withBlock, Transform* parent = nullptr) {
        GameObject* obj =
            GameObject::Create(withBlock ? "Block" : "Part", parent ? parent : &vehicle->transform());
        obj->transform().SetPosition({x, 0, 0});
        // Bare parts get the layer as well, since they too must use up budget.
        obj->SetLayer(kVehicleLayer);
        obj->AddComponent<BoxCollider>(Vector3(0.5f));
        if (withBlock) obj->AddComponent<ConnectionPoint>()->blockHP = kStrength;
        return obj;
    }
    // Works only for an object with a ConnectionPoint whose blockHP began at kStrength; a part
    // made with withBlock false has none to read.
    static int Taken(GameObject* obj) { return kStrength - obj->GetComponent<ConnectionPoint>()->blockHP; }

    // The callbacks pile up in shown across calls, so a test that explodes in a loop clears it
    // before each pass.
    int Explode(Blast blast) {
        world.Step(1.0f / 60.0f);  // the physics world takes in the new colliders
        return ApplyBlast(blast, [this](int32_t d, Vector3 p) { shown.push_back({d, p}); });
    }

    World world;
    GameObject* vehicle = nullptr;
    Rigidbody* body = nullptr;
    std::vector<Shown> shown;
};

// The radius of 3.5 takes in colliders at 2 and 3 units. The centre keeps its default, and the
// expected losses of 4 and 9 are counted from the origin.
Blast RocketBlast(int budget) {
    Blast b;
    b.radius = 3.5f;
    b.budget = budget;
    b.pushPerMass = 0.2f;
    b.falloff = BudgetFalloff::DistanceSquared;
    return b;
}

Blast GrenadeBlast(int budget) {
    Blast b = RocketBlast(budget);
    b.pushPerMass = 0.125f;
    b.falloff = BudgetFalloff::Distance;
    return b;
}

struct BudgetCase {
    const char* what;
    Blast blast;
    int first, second;  // damage taken by the blocks at 2 and 3 units
};

TEST_F(BlastTest, BudgetShrinksWithEachBlockInOverlapOrder) {
    const BudgetCase cases[] = {
        {"rocket: 40 - 2*2, then - 3*3", RocketBlast(40), 36, 27},
        {"grenade: 40 - 2, then - 3", GrenadeBlast(40), 38, 35},
        {"rocket budget used up before the second block", RocketBlast(12), 8, 0},
        {"budget gone at the first block: nothing at all", RocketBlast(4), 0, 0},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        body->SetVelocity(Vector3(0));
        GameObject* near = Part(2, true);
        GameObject* far = Part(3, true);
        const int expectedMessages = (c.first > 0) + (c.second > 0);
        EXPECT_EQ(Explode(c.blast), expectedMessages);
        EXPECT_EQ(Taken(near), c.first);
        EXPECT_EQ(Taken(far), c.second);
        ASSERT_EQ(shown.size(), static_cast<size_t>(expectedMessages));
        if (c.first > 0) {
            EXPECT_EQ(shown[0].damage, c.first);
            EXPECT_NEAR(shown[0].position.x, 2, 0.01f);
        }
        // Blocks left standing would be hit in the next case too: another collider at 2 units
        // would take a further 4 from a rocket's budget.
        world.DestroyImmediate(near);
        world.DestroyImmediate(far);
    }
}

TEST_F(BlastTest, CollidersWithoutBlockReduceTheBudgetButReceiveNothing) {
    // A bare collider on the vehicle's root, then a block with its collider one level below it.
    Part(2, false);
    // The block has no collider of its own and is not put on the vehicle layer, so damage can
    // reach it only through its child. The bare part takes 4 and the child 9: 40 - 4 - 9 = 27.
    GameObject* block = GameObject::Create("Block", &vehicle->transform());
    block->transform().SetPosition({0, 0, 0});
    block->AddComponent<ConnectionPoint>()->blockHP = kStrength;
    Part(3, false, &block->transform());

    EXPECT_EQ(Explode(RocketBlast(40)), 1);
    EXPECT_EQ(Taken(block), 27) << "the parent block takes the hit its collider got";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].damage, 27);
    EXPECT_FLOAT_EQ(shown[0].position.x, 3) << "the number shows where the collider is";
}

TEST_F(BlastTest, OnlyTheVehicleLayerTakesDamage) {
    GameObject* loose = Part(2, true);
    // Had this block counted, the standing one would take 27; with it skipped only 9 is lost, and
    // 40 - 9 leaves 31.
    loose->SetLayer(0);  // a block already broken off
    GameObject* standing = Part(3, true);
    EXPECT_EQ(Explode(RocketBlast(40)), 1);
    EXPECT_EQ(Taken(loose), 0);
    EXPECT_EQ(Taken(standing), 31) << "only the vehicle-layer block reduced the budget";
}

TEST_F(BlastTest, ReplayedShotPushesButNeitherDamagesNorShowsNumbers) {
    for (bool replayed : {false, true}) {
        SCOPED_TRACE(replayed ? "replayed" : "own shot");
        shown.clear();
        GameObject* block = Part(2, true);
        // The vehicle outlives the loop pass, so speed left from the first blast could satisfy the
        // upward check of the second.
        body->SetVelocity(Vector3(0));
        Blast blast = RocketBlast(40);
        blast.isClient = replayed;
        // The centre lies below the block, which gives the push an upward part. The squared
        // distance becomes 4 + 0.25, and the budget still loses a whole 4, leaving 36.
        blast.center = {0, -0.5f, 0};
        EXPECT_EQ(Explode(blast), replayed ? 0 : 1);
        EXPECT_EQ(Taken(block), replayed ? 0 : 36);
        EXPECT_EQ(shown.empty(), replayed);
        world.Step(1.0f / 60.0f);
        EXPECT_GT(body->velocity().y, 0.05f) << "the vehicle is thrown up either way";
        world.DestroyImmediate(block);
    }
}

TEST_F(BlastTest, NothingInRangeDoesNothing) {
    // Distance alone would leave 40 - 20 = 20 of the budget, so it is the radius of 3.5 that keeps
    // this block unharmed.
    GameObject* block = Part(20, true);
    EXPECT_EQ(Explode(GrenadeBlast(40)), 0);
    EXPECT_EQ(Taken(block), 0);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
