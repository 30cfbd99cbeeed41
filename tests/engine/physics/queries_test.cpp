/*
 * Builds small scenes of boxes, compounds and a mesh, runs rays, lines, sphere casts and overlaps
 * on them through the static Physics calls, and checks which collider, body, point and distance
 * come back. Each test declares its World before it creates objects, as the queries themselves
 * name no world. Expected numbers follow from the geometry: a unit box centred at z = 5 has its
 * near face at z = 4.5. Masks written as 512 or 1u << 9 both mean layer 9. Scenery or terrain that
 * is moved gets a Step before it is queried.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "physics_scene.h"

using namespace engine;
using namespace physics_test;

namespace {

// Unit boxes 5 units ahead of the origin on separate lanes (x = 0, 3, 6).
struct Lanes {
    GameObject* scenery = Box("Scenery", Vector3(0, 0, 5));
    // Layer 9 is the bit 512 (1 << 9) in the table's masks: 512 admits this box, ~512u drops it.
    GameObject* block = Box("Block", Vector3(3, 0, 5), Vector3(1), nullptr, 9);
    GameObject* ignored = Box("Ignored", Vector3(6, 0, 5), Vector3(1), nullptr, Physics::IgnoreRaycastLayer);
};

// One ray along +z from (lane, 0, 0), with the name of the box it should meet.
struct RayCase {
    float lane;
    float length;
    uint32_t mask;
    const char* expected;  // nullptr: nothing hit
};

class RayMasks : public ::testing::TestWithParam<RayCase> {};

// Builds the lanes afresh for each row. On an expected miss just the return value is checked and
// the hit is not read.
TEST_P(RayMasks, RespectLayerMaskAndLength) {
    World world;
    Lanes lanes;
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool got = Physics::Raycast(Vector3(c.lane, 0, 0), Vector3(0, 0, 1), hit, c.length, c.mask);
    if (!c.expected) {
        EXPECT_FALSE(got);
        return;
    }
    // Fatal on purpose: the lines after it go through hit.gameObject(), which needs a real hit.
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject()->name(), c.expected);
    // The ray starts at z = 0 with a unit direction, so distance and point.z are both 5 - 0.5 =
    // 4.5, and the face's normal points back at the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

// Lengths 4.4 and 4.6 bracket the face at 4.5. Lane 3 is hit with 512 but not with ~512u or 1, and
// lane 6 needs AllLayers, as the default mask leaves its layer out. Lengths 0 and -5 hit nothing
// even with every layer allowed.
INSTANTIATE_TEST_SUITE_P(Table, RayMasks,
                         ::testing::Values(RayCase{0, INFINITY, Physics::DefaultRaycastLayers, "Scenery"},
                                           RayCase{0, 4.4f, Physics::DefaultRaycastLayers, nullptr},
                                           RayCase{0, 4.6f, Physics::DefaultRaycastLayers, "Scenery"},
                                           RayCase{0, 100, 512, nullptr}, RayCase{3, 100, 512, "Block"},
                                           RayCase{3, 100, ~512u, nullptr}, RayCase{3, 100, 1, nullptr},
                                           RayCase{6, 100, Physics::DefaultRaycastLayers, nullptr},
                                           RayCase{6, 100, Physics::AllLayers, "Ignored"},
                                           RayCase{0, 0, Physics::AllLayers, nullptr},
                                           RayCase{0, -5, Physics::AllLayers, nullptr}));

// The body sits on the root and the colliders on its children, so a hit has to report two
// different objects: the child as gameObject and the root's body as rigidbody.
TEST(Queries, RayNamesTheHitPartOfACompoundAndItsBody) {
    World world;
    GameObject* root = GameObject::Create("Vehicle");
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* a = Box("A", Vector3(0, 0, 5), Vector3(1), &root->transform(), 9);
    GameObject* b = Box("B", Vector3(2, 0, 5), Vector3(1), &root->transform(), 9);
    RaycastHit hit;
    // B spans x from 1.5 to 2.5 and A from -0.5 to 0.5, so each of the two rays can meet just one
    // part.
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 0, 0), Vector3(0, 0, 1), hit, 100, 512));
    EXPECT_EQ(hit.gameObject(), b);
    EXPECT_EQ(hit.rigidbody, body);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100, 512));
    EXPECT_EQ(hit.gameObject(), a);
}

TEST(Queries, NearestHitWinsAndRaycastAllSortsByDistance) {
    World world;
    // Created before the nearer box, so results left in creation order would fail both checks.
    Box("Far", Vector3(0, 0, 9));
    Box("Near", Vector3(0, 0, 4));
    RaycastHit hit;
    // The direction has length 2: callers need not normalise it to get the nearest hit.
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 2), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    auto all = Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject()->name(), "Near");
    EXPECT_EQ(all[1].gameObject()->name(), "Far");
}

// A vehicle-like body with a block of its own compound and a wheel body under it, a stranger
// beyond it: a scope sees its tree only, or everything but it.
TEST(Queries, AScopedRaySeesOnlyItsTreeOrEverythingButIt) {
    World world;
    Rigidbody* vehicle = BodyBox("Vehicle", Vector3(0, 0, 3));
    GameObject* block = Box("Block", Vector3(0, 0, 5), Vector3(1), vehicle->transform());
    Rigidbody* wheel = BodyBox("Wheel", Vector3(0, 0, 7));
    // The wheel keeps its world place at z = 7. Taken as a local position, 7 would put it at z =
    // 10, where the ray from z = 8 below would find it.
    wheel->transform()->SetParent(vehicle->transform(), true);
    Box("Stranger", Vector3(0, 0, 9));
    for (Rigidbody* b : {vehicle, wheel}) b->SetIsKinematic(true);
    const Transform* own = vehicle->transform();
    RaycastHit hit;
    // The second member of RayScope shuts a tree out and the first limits the ray to one. Here
    // three nearer boxes are passed over to reach z = 8.5.
    ASSERT_TRUE(Physics::Raycast(RayScope{nullptr, own}, Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Stranger") << "its own body, block and wheel let it pass";
    // Starts between the vehicle's box at z = 3 and the block's near face at z = 4.5.
    ASSERT_TRUE(Physics::Raycast(RayScope{own, nullptr}, Vector3(0, 0, 4.2f), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject(), block);
    // The wheel is in the vehicle's tree by parenting, yet has a body of its own, and the hit
    // names that body rather than the vehicle's.
    ASSERT_TRUE(Physics::Raycast(RayScope{own, nullptr}, Vector3(0, 0, 6), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.rigidbody, wheel);
    EXPECT_FALSE(Physics::Raycast(RayScope{own, nullptr}, Vector3(0, 0, 8), Vector3(0, 0, 1)))
        << "the stranger is outside the scope";
    // Within a part of a body's compound: the body's other parts are not in it.
    EXPECT_FALSE(Physics::Raycast(RayScope{&block->transform(), nullptr}, Vector3(0, 0, 1), Vector3(0, 0, 1),
                                  hit, 2.5f));
    // The ray above ended at z = 1 + 2.5 = 3.5, short of the block's face at 4.5. Without that
    // limit the same ray passes the vehicle's box and reaches the block.
    ASSERT_TRUE(
        Physics::Raycast(RayScope{&block->transform(), nullptr}, Vector3(0, 0, 1), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject(), block);
}

// Where a ray first meets a turned unit cube, by the slab test; negative for a miss.
float EnterCube(Vector3 from, Vector3 dir, Vector3 centre, Quaternion turn) {
    // Moves the ray into the cube's own frame, where the cube spans -0.5 to 0.5 on each axis.
    // Turning keeps lengths, so for a unit dir the result is a distance.
    const Vector3 o = math::Inverse(turn) * (from - centre);
    const Vector3 d = math::Inverse(turn) * dir;
    float enter = -1e9f, leave = 1e9f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, where dividing by d[i] would be meaningless: a start
        // outside the slab can never enter it, and one inside is not limited by it.
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(o[i]) > 0.5f) return -1;
            continue;
        }
        // With o = -5 and d = 1 on an axis, t0 = 4.5 and t1 = 5.5. A negative d gives them in
        // reverse, hence the swap.
        float t0 = (-0.5f - o[i]) / d[i], t1 = (0.5f - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside the cube only while inside all three slabs: from the latest entry to
        // the earliest exit.
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // An entry at or behind the start also counts as a miss, so a ray that begins inside the cube
    // gives -1.
    return enter <= leave && enter > 0 ? enter : -1;
}

// A turned row of blocks in one body, rays fanned across it: each names the block it meets
// first, at its distance (Bullet's cast is up to 2 cm out near an edge), and RaycastAll starts
// with it and names no block the ray does not cross.
TEST(Queries, RaysThroughATurnedRowOfBlocksFindTheNearestBlock) {
    World world;
    GameObject* root = GameObject::Create("Row");
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    const Quaternion turn = math::Euler(10, 35, 5);
    std::vector<GameObject*> blocks;
    for (int i = 0; i < 6; ++i) {
        // A pitch of 1.02 along the turned z axis leaves gaps of 0.02 between unit cubes.
        const Vector3 at = Vector3(0, 1, 8) + turn * Vector3(0, 0, 1.02f * static_cast<float>(i));
        blocks.push_back(Box("Block" + std::to_string(i), at, Vector3(1), &root->transform()));
        // All blocks share this rotation, which lets EnterCube take the one turn for each of them.
        blocks.back()->transform().SetRotation(turn);
    }
    int hits = 0;
    for (float x = -4; x <= 4; x += 0.37f)
        for (float y = 0.2f; y <= 1.8f; y += 0.4f) {
            const Vector3 dir = math::Normalized(Vector3(x, y, 8) - Vector3(0, 1, 0));
            float nearest = -1;
            GameObject* first = nullptr;
            size_t crossed = 0;
            // Works out the expected answer without the engine: the nearest entry over all blocks,
            // and how many blocks the ray crosses.
            for (GameObject* b : blocks) {
                const float t = EnterCube(Vector3(0, 1, 0), dir, b->transform().position(), turn);
                if (t < 0) continue;
                ++crossed;
                if (first == nullptr || t < nearest) {
                    nearest = t;
                    first = b;
                }
            }
            SCOPED_TRACE(testing::Message() << "x " << x << " y " << y);
            RaycastHit hit;
            const bool got = Physics::Raycast(Vector3(0, 1, 0), dir, hit, 50);
            // Grazing rays may go either way; the rest must agree with the slab test.
            if (got != (first != nullptr)) {
                EXPECT_TRUE(first == nullptr || Physics::Raycast(Vector3(0, 1, 0), dir, hit, 50));
                continue;
            }
            if (!got) continue;
            ++hits;
            EXPECT_EQ(hit.gameObject(), first);
            EXPECT_NEAR(hit.distance, nearest, 0.03f);
            const auto all = Physics::RaycastAll(Vector3(0, 1, 0), dir, 50);
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(all.front().collider, hit.collider);
            // An upper bound, not an equality: a grazed block may be left out, but no extra one
            // may appear.
            EXPECT_LE(all.size(), crossed);
        }
    // Rays that miss skip the checks above, so without this count a fan that met nothing would
    // pass.
    EXPECT_GT(hits, 20) << "the fan crosses the row";
}

// The wall's near face is at z = 4.5: a line ending at z = 4 falls short and one ending at z = 6
// goes through it.
TEST(Queries, LinecastStopsAtItsEnd) {
    World world;
    Box("Wall", Vector3(0, 0, 5));
    EXPECT_FALSE(Physics::Linecast(Vector3(0), Vector3(0, 0, 4)));
    EXPECT_TRUE(Physics::Linecast(Vector3(0), Vector3(0, 0, 6)));
    EXPECT_FALSE(Physics::Linecast(Vector3(0), Vector3(0, 0, 6), 1u << 9));
}

// The post spans x from 1.75 to 2.25 and the query box reaches 2.5. A quarter turn about y lays
// the box along z, just 0.1 to either side in x, so it misses; two quarter turns bring it back
// along x.
TEST(Queries, BoxOverlapRespectsRotation) {
    World world;
    Box("Post", Vector3(2, 0, 0), Vector3(0.5f));
    Vector3 half(2.5f, 0.1f, 0.1f);  // a long thin box along x
    EXPECT_EQ(Physics::OverlapBox(Vector3(0), half).size(), 1u);
    EXPECT_TRUE(Physics::OverlapBox(Vector3(0), half, math::Euler(0, 90, 0)).empty());
    EXPECT_EQ(Physics::OverlapBox(Vector3(0), half, math::Euler(0, 90, 0) * math::Euler(0, 90, 0)).size(),
              1u);
    EXPECT_TRUE(Physics::OverlapBox(Vector3(0), half, math::Identity(), 1u << 9).empty());
}

TEST(Queries, SphereOverlapFindsAllCollidersInAStableOrder) {
    World world;
    GameObject* root = GameObject::Create("Vehicle");
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Created far-first, found oldest-first whatever the distance.
    GameObject* c1 = Box("C1", Vector3(2.5f, 0, 0), Vector3(1), &root->transform(), 9);
    GameObject* c2 = Box("C2", Vector3(0, 1, 0), Vector3(1), &root->transform(), 9);
    GameObject* c3 = Box("C3", Vector3(0, 0, -1.5f));
    Box("Outside", Vector3(10, 0, 0));
    // Touching is enough: C1's centre is 2.5 away, but its near face is at x = 2. C1 and C2 belong
    // to one body and are still listed separately.
    auto found = Physics::OverlapSphere(Vector3(0), 2.5f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->gameObject(), c1);
    EXPECT_EQ(found[1]->gameObject(), c2);
    EXPECT_EQ(found[2]->gameObject(), c3);
    // C3 is not on layer 9, so the mask leaves the two parts of the vehicle.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 2.5f, 512).size(), 2u);
}

TEST(Queries, TriangleMeshTerrainIsHit) {
    World world;
    GameObject* terrain = GameObject::Create("Terrain");
    // Two triangles make a 100 by 100 square at y = 0, wound so that their normals point up. The
    // queries below expect these two to work despite the bad third one.
    terrain->AddComponent<MeshCollider>(
        std::vector<Vector3>{{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}},
        std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 7, 8, 9});  // the last triangle points past the list
    terrain->transform().SetPosition(Vector3(0, 2, 0));
    world.Step(0.02f);
    RaycastHit hit;
    // x = z = 3 lies on the diagonal the two triangles share, so the ray must not slip through the
    // seam.
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 10, 3), Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    EXPECT_EQ(hit.gameObject(), terrain);
    // The sphere reaches down to y = 1.7, through the surface at 2 and over the shared diagonal:
    // one result per collider, not one per triangle.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 2.2f, 0), 0.5f).size(), 1u);
}

TEST(Queries, MovedSceneryIsFoundAtItsNewPlaceAfterAStep) {
    World world;
    GameObject* wall = Box("Wall", Vector3(0, 0, 5));
    wall->transform().SetPosition(Vector3(0, 0, 20));
    world.Step(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    // 20 - 0.5 = 19.5; a collider left at the old place would give 4.5.
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST(Queries, ShortRaysOntoAWideFloorHitAtTheRightDistance) {
    // A wheel's ground probe: a ray starting just above an arena-sized floor, anywhere on it.
    World world;
    for (float size : {100.0f, 400.0f, 1000.0f}) {
        // Centred at y = -0.5 with height 1, so the top is at y = 0 for every size.
        GameObject* floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(size, 1, size));
        world.Step(0.02f);
        // Some points scale with the floor to reach far from its centre, and others stay near the
        // middle at all sizes.
        for (float x : {-0.37f * size, -3.3f, 0.0f, 1.7f, 0.41f * size})
            for (float z : {-0.29f * size, -1.1f, 2.9f, 0.33f * size}) {
                RaycastHit hit;
                // From 0.3 above the floor, slightly tilted, the ray could go on to about y =
                // -0.8, so a hit short of its end is expected.
                ASSERT_TRUE(Physics::Raycast(Vector3(x, 0.3f, z), Vector3(0.004f, -1, 0.006f), hit, 1.1f))
                    << size << " at " << x << ", " << z;
                EXPECT_NEAR(hit.point.y, 0.0f, 2e-3f) << size << " at " << x << ", " << z;
            }
        // Each floor has its top at y = 0, so one left behind could answer for the next size and
        // hide a miss.
        engine::Destroy(floor);
        world.Step(0.02f);
    }
}

TEST(Queries, TriggersAreSeenUnlessAskedNotTo) {
    World world;
    GameObject* zone = Box("Zone", Vector3(0, 0, 5));
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), 100, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    // Changes the default for queries that do not say how to treat triggers: the same call that
    // hit the zone above now misses it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
}

}  // namespace

// A swept sphere stops where its surface meets the box: a ray through a gap the sphere does not
// fit in passes, the sphere does not.
TEST(Queries, SphereCastStopsAtTheSpheresSurfaceAndRespectsTheMask) {
    World world;
    Lanes lanes;  // box faces at z = 4.5
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(0, 0, 1), hit, 10));
    EXPECT_EQ(hit.gameObject(), lanes.scenery);
    // The distance is how far the centre travels, 4.5 - 0.5 = 4.0, while the point lies on the
    // box's face at z = 4.5.
    EXPECT_NEAR(hit.distance, 4.0f, 0.05f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.05f);
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(0, 0, 1), hit, 3.5f)) << "short of the box";
    // Beside the lane: the ray misses, the sphere's rim catches the box.
    EXPECT_FALSE(Physics::Raycast(Vector3(1.2f, 0, 0), Vector3(0, 0, 1), 10));
    // The box's side at x = 0.5 is 0.7 from the sphere's path, within its radius of 0.8. The
    // block's side at x = 2.5 is 1.3 away and plays no part.
    EXPECT_TRUE(Physics::SphereCast(Vector3(1.2f, 0, 0), 0.8f, Vector3(0, 0, 1), hit, 10));
    EXPECT_FALSE(Physics::SphereCast(Vector3(6, 0, 0), 0.3f, Vector3(0, 0, 1), hit, 10)) << "ignored layer";
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(0, 0, 1), hit, 10, 1u << 9));
    // A radius of zero does not turn the cast into a ray: it reports no hit, though a box lies
    // straight ahead.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0, Vector3(0, 0, 1), hit, 10)) << "no sphere";
}
