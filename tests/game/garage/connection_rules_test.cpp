// Placement test and garage reach test of single blocks, without a scene.
#include "game/garage/connection_rules.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/core/connection_point.h"
#include "game/garage/block_fit.h"

using namespace game;

using engine::GameObject;
using engine::Vector3;

namespace {

// A unit cube block hanging by its face at the origin and extending along its -X, with
// optionally one connection point on its far face.
ConnectionPoint* Cube(const char* name, Vector3 position, bool farPoint) {
    GameObject* obj = GameObject::Create(name);
    obj->SetLayer(kVehicleLayer);
    obj->transform().SetPosition(position);
    obj->AddComponent<engine::BoxCollider>(Vector3(1), Vector3(-0.5f, 0, 0));
    auto* block = obj->AddComponent<ConnectionPoint>();
    // Any block the reach test should pass through needs health above zero; the broken-block case
    // below sets it to 0 to stop the walk.
    block->blockHP = 100;
    block->sizeDraw = Vector3(0.45f);
    if (farPoint) {
        GameObject* point = GameObject::Create("Point_Far", &obj->transform());
        point->transform().SetLocalPosition({-1, 0, 0});
        // Only cubes made with farPoint have an entry here, so pointConnection[0] is valid for
        // those alone.
        block->pointConnection.push_back(&point->transform());
    }
    return block;
}

}  // namespace

TEST(ConnectionRules, TheConnectionRayReachesFifteenHundredths) {
    struct Case {
        float gap;
        bool joined;
    };
    // The point sits at x = -1 and B's near face at -1 - gap, so gap is the distance the ray has
    // to cover. The cases 0.14 and 0.16 bracket the limit from both sides.
    for (const Case& c :
         {Case{0.0f, true}, Case{0.05f, true}, Case{0.14f, true}, Case{0.16f, false}, Case{0.5f, false}}) {
        // A new world for each case keeps the previous pair of cubes out of the ray's way.
        engine::World world;
        ConnectionPoint* a = Cube("A", {0, 0, 0}, true);
        ConnectionPoint* b = Cube("B", {-1 - c.gap, 0, 0}, false);
        EXPECT_EQ(connection_rules::IsFreePoint(*a->pointConnection[0]), !c.joined) << c.gap;
        CheckConnect(*a);
        // The starting block is marked even when nothing is joined to it.
        EXPECT_TRUE(a->checkLinkBlock);
        EXPECT_EQ(b->checkLinkBlock, c.joined) << c.gap;
    }
}

TEST(ConnectionRules, ReachStopsAtTheCabinAndAtBrokenBlocks) {
    engine::World world;
    ConnectionPoint* a = Cube("A", {0, 0, 0}, true);
    // Built like the plain cubes and touching A, so distance and health cannot be what stops the
    // walk here.
    ConnectionPoint* cabin = Cube("Cabina", {-1, 0, 0}, true);
    ConnectionPoint* beyond = Cube("C", {-2, 0, 0}, false);
    CheckConnect(*a);
    EXPECT_FALSE(cabin->checkLinkBlock);  // the walk never enters the cabin
    EXPECT_FALSE(beyond->checkLinkBlock);

    // The second row uses the same coordinates as the first, so it gets a world of its own.
    engine::World second;
    ConnectionPoint* start = Cube("A", {0, 0, 0}, true);
    ConnectionPoint* broken = Cube("B", {-1, 0, 0}, true);
    ConnectionPoint* after = Cube("C", {-2, 0, 0}, false);
    broken->blockHP = 0;
    CheckConnect(*start);
    EXPECT_FALSE(broken->checkLinkBlock);
    EXPECT_FALSE(after->checkLinkBlock);
}

TEST(ConnectionRules, PlacementBoxAndRotationLimits) {
    engine::World world;
    ConnectionPoint* block = Cube("Held", {0, 5, 0}, false);
    block->GetComponent<engine::BoxCollider>()->SetEnabled(false);  // as while in hand
    // Its own parts never block it.
    GameObject* axle = GameObject::Create("Axle", block->transform());
    axle->AddComponent<engine::BoxCollider>(Vector3(0.2f));
    EXPECT_FALSE(CollisionBlock(*block));
    GameObject* other = GameObject::Create("Other");
    // This box spans x from 0.05 to 0.55, clear of the cube's own -1 to 0, and still blocks: the
    // tested volume reaches past the face the block hangs by.
    other->transform().SetPosition({0.3f, 5, 0});
    other->AddComponent<engine::BoxCollider>(Vector3(0.5f));  // any layer counts
    EXPECT_TRUE(CollisionBlock(*block));
    engine::Destroy(other);
    // The step lets the destruction take effect before the space is tested again.
    world.Step(1.0f / 60);
    EXPECT_FALSE(CollisionBlock(*block));

    struct Case {
        Vector3 limRot;
        Vector3 euler;
        bool blocked;
    };
    // Nothing stands near the block any more, so from here the rotation alone decides. A limit of
    // 999 leaves its axis unchecked. Around a limit of 90, 94 and 85.5 pass while 96 is blocked;
    // 359.9 against 0 counts as far off, although it is a turn of only 0.1 degrees.
    block->limitRot = true;
    for (const Case& c :
         {Case{{999, 90, 999}, {0, 96, 0}, true}, Case{{999, 90, 999}, {0, 94, 0}, false},
          Case{{999, 90, 999}, {0, 85.5f, 0}, false}, Case{{999, 999, 999}, {10, 200, 30}, false},
          Case{{0, 999, 999}, {359.9f, 0, 0}, true},  // no wrap-around
          Case{{0, 999, 999}, {4, 0, 0}, false}}) {
        block->limRot = c.limRot;
        block->transform()->SetEulerAngles(c.euler);
        EXPECT_EQ(CollisionBlock(*block), c.blocked) << c.euler.x << " " << c.euler.y;
    }
}
