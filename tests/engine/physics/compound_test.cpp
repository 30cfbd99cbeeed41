/*
 * Checks how colliders on child objects join into one rigid body: which body counts them, where
 * the centre of mass lies and which bodies collide. The tests build a hierarchy, change it by
 * reparenting, by switching parts off or by adding and destroying bodies, and read the result at
 * once or after stepping the world. A collider counts for the nearest body at or above its object,
 * which explains the expected counts. The collision tests turn gravity off, so that movement comes
 * from contacts alone.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "physics_scene.h"

using namespace engine;
using namespace physics_test;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A vehicle-like root: a kinematic body with block children.
struct Vehicle {
    GameObject* root;
    Rigidbody* body;
    explicit Vehicle(Vector3 at = Vector3(0, 5, 0)) {
        root = GameObject::Create("Vehicle");
        root->transform().SetPosition(at);
        body = root->AddComponent<Rigidbody>();
        body->SetMass(10);
        // Gravity and impulses leave a kinematic body where it is, so the root holds still while
        // its blocks change.
        body->SetIsKinematic(true);
    }
    // The block gets a collider but no body of its own, so it counts for the root's body.
    GameObject* Block(Vector3 local, Vector3 size = Vector3(1)) {
        GameObject* b = GameObject::Create("Block", &root->transform());
        b->transform().SetLocalPosition(local);
        b->SetLayer(9);
        b->AddComponent<BoxCollider>(size);
        return b;
    }
};

TEST(Compound, CentreOfMassFollowsChildrenWhileMassStays) {
    World world;
    Vehicle v;
    v.Block(Vector3(1, 0, 0));
    GameObject* left = v.Block(Vector3(-1, 0, 0));
    EXPECT_EQ(v.body->colliderCount(), 2);
    ExpectNear(v.body->centerOfMass(), Vector3(0, 0, 0));

    v.Block(Vector3(0, 0, 3));
    // Three unit boxes weigh the same, so z is (0 + 0 + 3) / 3 = 1.
    ExpectNear(v.body->centerOfMass(), Vector3(0, 0, 1));
    EXPECT_EQ(v.body->colliderCount(), 3);

    left->transform().SetParent(nullptr);
    EXPECT_EQ(v.body->colliderCount(), 2);
    // The boxes left at (1, 0, 0) and (0, 0, 3) average to (0.5, 0, 1.5). The body's mass was set
    // by hand and does not follow the count.
    ExpectNear(v.body->centerOfMass(), Vector3(0.5f, 0, 1.5f));
    EXPECT_FLOAT_EQ(v.body->mass(), 10);

    // A bigger block weighs more in the automatic centre (by volume).
    v.Block(Vector3(0, 0, -3), Vector3(2));
    // The volumes are 1, 1 and 8, so x is 1 / 10 and z is (3 - 8 * 3) / 10 = -2.1.
    ExpectNear(v.body->centerOfMass(), Vector3(1.0f / 10, 0, (3 - 24) / 10.0f));
}

TEST(Compound, ExplicitCentreOfMassStaysAndChildrenStillCount) {
    World world;
    Vehicle v;
    v.body->SetCenterOfMass(Vector3(0.5f, 0, -0.25f));
    v.Block(Vector3(2, 0, 0));
    GameObject* b = v.Block(Vector3(-2, 0, 0));
    ExpectNear(v.body->centerOfMass(), Vector3(0.5f, 0, -0.25f));
    // The root is not rotated, so the world centre is the local one plus the root's position, 5
    // up.
    ExpectNear(v.body->worldCenterOfMass(), Vector3(0.5f, 5, -0.25f));
    Vector3 inertiaTwo = v.body->inertiaTensor();
    b->SetActive(false);
    EXPECT_EQ(v.body->colliderCount(), 1);
    ExpectNear(v.body->centerOfMass(), Vector3(0.5f, 0, -0.25f));
    // Along x the block switched off lies 2.5 from the fixed centre and the other one 1.5, so the
    // inertia about y falls though the mass stays.
    EXPECT_LT(v.body->inertiaTensor().y, inertiaTwo.y);
    b->SetActive(true);
    EXPECT_EQ(v.body->colliderCount(), 2);
    // Disabling the component alone, on an active object, takes it out of the count as well.
    b->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(v.body->colliderCount(), 1);
}

TEST(Compound, DetachedChildKeepsItsPoseAndFallsOnItsOwn) {
    World world;
    Vehicle v(Vector3(3, 5, 1));
    // With the root turned and moved, local and world pose differ, so a detach that kept the local
    // values would show.
    v.root->transform().SetRotation(math::Euler(0, 30, 0));
    v.Block(Vector3(0, 0, 0));
    GameObject* part = v.Block(Vector3(2, 0, 0));
    world.RunFrames(3);
    const Vector3 before = part->transform().position();
    const Quaternion rotBefore = part->transform().rotation();

    part->transform().SetParent(nullptr);
    part->SetLayer(0);
    auto* rb = part->AddComponent<Rigidbody>();
    rb->SetMass(10);
    rb->SetIsKinematic(false);
    rb->AddForce(Vector3(0, 75, 0), ForceMode::Impulse);
    // An impulse acts at once, without a step: 75 / 10 = 7.5.
    EXPECT_NEAR(rb->velocity().y, 7.5f, 1e-4f);
    ExpectNear(part->transform().position(), before);
    EXPECT_LT(math::Angle(part->transform().rotation(), rotBefore), 0.01f);
    EXPECT_EQ(v.body->colliderCount(), 1);

    // With gravity at 9.81 the height changes by about 7.5 * 2 - 9.81 * 2 = -4.6 in two seconds,
    // well past the bound of 3.
    world.RunSeconds(2);
    Vector3 after = part->transform().position();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.z, before.z, 1e-3f);
    EXPECT_LT(after.y, before.y - 3);                              // thrown up, then fell well below
    ExpectNear(v.root->transform().position(), Vector3(3, 5, 1));  // kinematic vehicle stayed
}

TEST(Compound, PartsOfOneVehicleNeverCollideButABrokenPartDoes) {
    World world;
    Physics::SetGravity(Vector3(0));
    GameObject* root = GameObject::Create("Vehicle");
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(100);
    // The box reaches to x = 1 and the wheel from 0.3 to 1.3, so they overlap by 0.7 and would be
    // pushed apart if they collided.
    root->AddComponent<BoxCollider>(Vector3(2));
    // A wheel body under the root, overlapping the root's box.
    GameObject* wheel = GameObject::Create("Wheel", &root->transform());
    wheel->transform().SetLocalPosition(Vector3(0.8f, 0, 0));
    wheel->AddComponent<SphereCollider>(0.5f);
    auto* wheelBody = wheel->AddComponent<Rigidbody>();
    EXPECT_EQ(wheelBody->collisionGroup(), body->collisionGroup());

    world.RunFrames(30);
    ExpectNear(wheel->transform().position(), Vector3(0.8f, 0, 0));
    ExpectNear(root->transform().position(), Vector3(0));

    // Leaving the root gives the wheel another collision group, and the same overlap now counts as
    // a contact.
    wheel->transform().SetParent(nullptr);
    EXPECT_NE(wheelBody->collisionGroup(), body->collisionGroup());
    world.RunFrames(30);
    EXPECT_GT(wheel->transform().position().x, 1.0f);  // pushed out of the vehicle's box
}

TEST(Compound, ExplicitIgnoreGroupKeepsSeparateRootsApart) {
    World world;
    Physics::SetGravity(Vector3(0));
    Rigidbody* a = BodyBox("A", Vector3(0), 1);
    Rigidbody* b = BodyBox("B", Vector3(0.5f, 0, 0), 1);
    a->SetIgnoreGroup(77);
    b->SetIgnoreGroup(77);
    world.RunFrames(20);
    ExpectNear(b->transform()->position(), Vector3(0.5f, 0, 0));
    // Group 0 takes this body out of the shared group, so the two boxes start to push each other
    // apart.
    b->SetIgnoreGroup(0);
    world.RunFrames(20);
    EXPECT_GT(b->transform()->position().x - a->transform()->position().x, 0.95f);
}

TEST(Compound, NestedBodiesMoveInWorldSpaceWithoutDoubleMotion) {
    World world;
    Physics::SetGravity(Vector3(0));
    GameObject* root = GameObject::Create("Root");
    auto* rootBody = root->AddComponent<Rigidbody>();
    root->AddComponent<BoxCollider>();
    GameObject* child = GameObject::Create("Child", &root->transform());
    child->transform().SetLocalPosition(Vector3(0, 0, 3));
    child->AddComponent<BoxCollider>();
    auto* childBody = child->AddComponent<Rigidbody>();
    rootBody->SetVelocity(Vector3(1, 0, 0));
    // The child has the same velocity as its parent. If it were also carried by the parent's
    // transform, it would end at x = 2 instead of 1.
    childBody->SetVelocity(Vector3(1, 0, 0));
    world.RunSeconds(1);
    ExpectNear(root->transform().position(), Vector3(1, 0, 0), 1e-3f);
    ExpectNear(child->transform().position(), Vector3(1, 0, 3), 1e-3f);

    // Moving the root by hand carries the child along with it: both teleport.
    root->transform().SetPosition(Vector3(50, 0, 0));
    world.Step(0.02f);
    // The step starts from the new position and adds 1 * 0.02.
    EXPECT_NEAR(root->transform().position().x, 50.02f, 1e-3f);
    EXPECT_NEAR(child->transform().position().x, 50.02f, 1e-3f);
    EXPECT_NEAR(childBody->velocity().x, 1, 1e-4f);  // a teleport keeps the velocity
}

TEST(Compound, KinematicBodyFollowsItsObjectAndMovePositionGivesVelocity) {
    World world;
    Rigidbody* rb = BodyBox("Platform", Vector3(0, 1, 0), 1);
    rb->SetIsKinematic(true);
    world.Step(0.02f);
    rb->MovePosition(Vector3(0.1f, 1, 0));
    world.Step(0.02f);
    ExpectNear(rb->transform()->position(), Vector3(0.1f, 1, 0));
    // The velocity comes from the distance covered in the step: 0.1 / 0.02 = 5.
    EXPECT_NEAR(rb->velocity().x, 5, 1e-3f);
}

TEST(Compound, DestroyedBodyLeavesItsCollidersToTheParentBody) {
    World world;
    Vehicle v;
    GameObject* wheel = v.Block(Vector3(2, 0, 0));
    auto* own = wheel->AddComponent<Rigidbody>();
    own->SetIsKinematic(true);
    // The wheel's own body takes over the block's collider, which leaves the root's body with
    // none.
    EXPECT_EQ(v.body->colliderCount(), 0);
    EXPECT_EQ(own->colliderCount(), 1);
    // With the nearer body gone, the collider goes back to the root's body.
    world.DestroyImmediate(own);
    EXPECT_EQ(v.body->colliderCount(), 1);
    EXPECT_EQ(PhysicsWorld::Of(world).bodyCount(), 1);
}

}  // namespace
