/*
 * Drops, moves and stacks bodies in small scenes and checks which trigger and collision hooks
 * fire, and how bodies rest, bounce and repeat a run. Each scene starts with a World, then gets
 * its objects. Where hooks matter, Recorder components are attached before time runs, and their
 * counters and last partner are read afterwards. Stepping the World is what moves bodies and
 * delivers the hooks, so expectations on counts come after a run or a step.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "physics_scene.h"

using namespace engine;
using namespace physics_test;

namespace {

// The zone spans y 1 to 3 and the ball starts at y 6, so it enters from outside and leaves below
// within the three seconds. Both sides must hear of the entry, and exactly once, however many
// steps the ball spends inside.
TEST(Events, TriggerReportsABodyEnteringItOnce) {
    World world;
    GameObject* zone = Box("Zone", Vector3(0, 2, 0), Vector3(4, 2, 4));
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vector3(0, 6, 0));
    ball->SetLayer(9);
    ball->AddComponent<SphereCollider>(0.3f);
    ball->AddComponent<Rigidbody>();
    auto* ballLog = ball->AddComponent<Recorder>();

    world.RunSeconds(3);  // falls through the zone
    EXPECT_EQ(zoneLog->triggerEnter, 1);
    EXPECT_EQ(ballLog->triggerEnter, 1);
    EXPECT_EQ(zoneLog->lastOther, ball->GetComponent<SphereCollider>());
    EXPECT_GT(zoneLog->triggerStay, 0);
    EXPECT_EQ(zoneLog->triggerExit, 1);
    EXPECT_EQ(zoneLog->collisionEnter, 0);
    EXPECT_LT(ball->transform().position().y, -5);  // a trigger does not stop anything
}

// The collider sits on the child and the Rigidbody on the root, and both objects must get the
// enter hook. Without gravity the block moves straight along z at 5 units per second, reaching
// about z 10 and so crossing the gate at z 4.5 to 5.5.
TEST(Events, TriggerOnAVehicleBodyIsReportedToTheBodysObject) {
    World world;
    GameObject* gate = Box("Gate", Vector3(0, 0, 5), Vector3(4, 4, 1));
    gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* root = GameObject::Create("Vehicle");
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* rootLog = root->AddComponent<Recorder>();
    GameObject* block = Box("Block", Vector3(0), Vector3(1), &root->transform(), 9);
    auto* blockLog = block->AddComponent<Recorder>();
    body->SetVelocity(Vector3(0, 0, 5));
    world.RunSeconds(2);
    EXPECT_EQ(rootLog->triggerEnter, 1);
    EXPECT_EQ(blockLog->triggerEnter, 1);
    EXPECT_EQ(rootLog->lastOther, gate->GetComponent<BoxCollider>());
}

TEST(Events, ContactEnterStayExit) {
    World world;
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<Recorder>();
    Rigidbody* box = BodyBox("Box", Vector3(0, 2, 0), 5);
    auto* boxLog = box->gameObject()->AddComponent<Recorder>();
    world.RunSeconds(2);
    // One enter for the whole landing: later steps in contact count as stay, and coming to rest
    // must not produce an exit or a second enter.
    EXPECT_EQ(boxLog->collisionEnter, 1);
    EXPECT_EQ(groundLog->collisionEnter, 1);
    EXPECT_GT(boxLog->collisionStay, 10);
    EXPECT_EQ(boxLog->lastCollision.gameObject, ground);
    EXPECT_EQ(groundLog->lastCollision.rigidbody, box);
    // Stops the test here if no contact was stored, because indexing an empty vector is undefined.
    ASSERT_FALSE(boxLog->lastCollision.contacts.empty());
    EXPECT_NEAR(boxLog->lastCollision.contacts[0].normal.y, 1, 1e-3f);  // from the ground toward the box
    EXPECT_NEAR(groundLog->lastCollision.contacts[0].normal.y, -1, 1e-3f);
    // Recorder stores the collision on enter only, so this is still the impact speed and not the
    // near-zero speed of the resting box. The box falls 1.5 units: sqrt(2 * 9.81 * 1.5) is about
    // 5.4.
    EXPECT_LT(boxLog->lastCollision.relativeVelocity.y, -3);  // landed at about 5.4 m/s
    EXPECT_EQ(boxLog->collisionExit, 0);

    // Lifts the box clear of the ground without any simulated motion; the exit is expected from
    // the very next step, on both sides.
    box->transform()->SetPosition(Vector3(0, 10, 0));
    world.Step(0.02f);
    EXPECT_EQ(boxLog->collisionExit, 1);
    EXPECT_EQ(groundLog->collisionExit, 1);
}

// A block of a vehicle body reports the body it moves with, the ground none.
TEST(Events, ContactsNameTheBodyABlockMovesWith) {
    World world;
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<Recorder>();
    GameObject* vehicle = GameObject::Create("Vehicle");
    vehicle->transform().SetPosition(Vector3(0, 0.6f, 0));
    auto* body = vehicle->AddComponent<Rigidbody>();
    // Box places a child in world space, so the block coincides with the vehicle's origin. Its
    // underside is at y 0.1 and lands after roughly 0.14 s, well within the half second.
    GameObject* block = Box("Block", Vector3(0, 0.6f, 0), Vector3(1), &vehicle->transform(), 9);
    auto* blockLog = block->AddComponent<Recorder>();
    world.RunSeconds(0.5f);
    EXPECT_EQ(groundLog->lastCollision.rigidbody, body);
    EXPECT_EQ(blockLog->lastCollision.rigidbody, nullptr) << "the ground has no body";
}

// The pair is ignored as (0, 8) and read back as (8, 0), so order must not matter. The layer is
// changed after the collider and body exist and still has to take effect. Free fall for one second
// ends near y -2.9, while a box held by the ground would stop at 0.5.
TEST(Events, IgnoredLayersPassThroughEachOther) {
    World world;
    Ground();
    Physics::IgnoreLayerCollision(0, 8);
    Rigidbody* box = BodyBox("Ghost", Vector3(0, 2, 0), 1);
    box->gameObject()->SetLayer(8);
    world.RunSeconds(1);
    EXPECT_LT(box->transform()->position().y, -1);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
}

// Compares against the pose after the first second, so a small initial settling is allowed but
// later creep is not. The box must also fall asleep, and a push must wake it at once, before any
// further step.
TEST(Events, RestingBodyStaysAtRestForTenSeconds) {
    World world;
    Ground();
    Rigidbody* box = BodyBox("Box", Vector3(0, 0.5f, 0), 20);
    world.RunSeconds(1);
    Vector3 settled = box->transform()->position();
    EXPECT_NEAR(settled.y, 0.5f, 0.02f);
    world.RunSeconds(10);
    Vector3 later = box->transform()->position();
    EXPECT_NEAR(later.x, settled.x, 1e-4f);
    EXPECT_NEAR(later.y, settled.y, 1e-3f);
    EXPECT_NEAR(later.z, settled.z, 1e-4f);
    EXPECT_LT(math::Angle(box->transform()->rotation(), math::Identity()), 0.1f);
    EXPECT_TRUE(box->IsSleeping());
    box->AddForce(Vector3(0, 1, 0), ForceMode::VelocityChange);
    EXPECT_FALSE(box->IsSleeping());
}

TEST(Events, BouncinessAndFrictionComeFromTheColliders) {
    World world;
    GameObject* ground = Ground();
    ground->GetComponent<BoxCollider>()->SetMaterial({0.6f, 0.6f, 1.0f});
    Rigidbody* ball = BodyBox("Ball", Vector3(0, 3, 0), 1, Vector3(0.5f));
    ball->GetComponent<BoxCollider>()->SetMaterial({0.6f, 0.6f, 1.0f});
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        world.Step(0.02f);
        float y = ball->transform()->position().y;
        // The box has a half height of 0.25, so a centre below 0.5 means it is about to touch or
        // has touched. Heights are recorded only from then on; otherwise the starting height of 3
        // would pass the test without a bounce.
        if (y < 0.5f) landed = true;
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 1.5f);  // bounced back up
}

// Builds the same pile in a fresh World on every call and returns plain positions, copied out
// before that World and its bodies go away. Neighbouring cubes start 0.1 apart in height and are
// shifted sideways, so they collide as they fall. The impulse gives box 2, of mass 3, 10 units per
// second along x.
std::vector<Vector3> RunPile() {
    World world;
    Ground();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        Rigidbody* rb = BodyBox("Box" + std::to_string(i), Vector3(0.3f * i, 1 + 1.1f * i, 0.2f * i), 1 + i);
        bodies.push_back(rb);
    }
    bodies[2]->AddForce(Vector3(30, 0, 10), ForceMode::Impulse);
    bodies[4]->AddTorque(Vector3(0, 5, 3), ForceMode::Impulse);
    world.RunSeconds(3);
    std::vector<Vector3> out;
    for (auto* rb : bodies) out.push_back(rb->transform()->position());
    return out;
}

// Compares with exact equality and no tolerance, so anything that varies between runs, such as an
// order taken from pointer values, can show up as a failure.
TEST(Events, SameSceneSameResultBitForBit) {
    auto first = RunPile();
    auto second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
