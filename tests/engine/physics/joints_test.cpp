/*
 * Connects bodies with fixed and hinge joints, runs the scene, and checks that the joint holds
 * what it should and frees the rest. A joint is added to the moving part and then pointed at its
 * partner body; left without a partner, it holds to the world. Most partners are kinematic so that
 * they stay put and any error belongs to the joint. When a joint is removed, broken or has lost
 * its partner, the proof is that the part falls, as these scenes have no ground.
 */
#include <gtest/gtest.h>

#include "engine/physics/cylinder_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "physics_scene.h"

using namespace engine;
using namespace physics_test;

namespace {

TEST(Joints, FixedJointHoldsAPartToABodyUntilRemoved) {
    World world;
    Rigidbody* base = BodyBox("Base", Vector3(0, 5, 0), 100);
    base->SetIsKinematic(true);
    // Leaves a gap of 0.5 between the two cubes, so the part is held by the joint and not by
    // contact.
    Rigidbody* part = BodyBox("Part", Vector3(1.5f, 5, 0), 10);
    auto* joint = part->gameObject()->AddComponent<FixedJoint>();
    joint->SetConnectedBody(base);
    world.RunSeconds(2);
    Vector3 p = part->transform()->position();
    EXPECT_NEAR(p.x, 1.5f, 0.02f);
    EXPECT_NEAR(p.y, 5, 0.02f);
    EXPECT_LT(math::Angle(part->transform()->rotation(), math::Identity()), 1.0f);

    world.Destroy(joint);
    world.RunSeconds(1);
    // One second of free fall drops the part about 4.9 units, to near y 0.1.
    EXPECT_LT(part->transform()->position().y, 1);
}

TEST(Joints, FixedJointCarriesAPartWithAMovingBody) {
    World world;
    Rigidbody* vehicle = BodyBox("Vehicle", Vector3(0, 20, 0), 100, Vector3(2, 1, 2));
    vehicle->SetUseGravity(false);
    Rigidbody* wheel = BodyBox("Wheel", Vector3(1.5f, 20, 0), 5);
    wheel->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(vehicle);
    // Only the vehicle gets the speed, and the joint has to drag the wheel along. Shared over both
    // masses it is 100 * 4 / 105, about 3.8, which is why the distance is checked against 3 and
    // not 4.
    vehicle->SetVelocity(Vector3(0, 0, 4));
    world.RunSeconds(1);
    // The wheel's weight tips the vehicle; in the vehicle's frame the wheel has not moved.
    Vector3 offset = vehicle->transform()->InverseTransformPoint(wheel->transform()->position());
    EXPECT_NEAR(offset.x, 1.5f, 0.05f);
    EXPECT_NEAR(offset.z, 0, 0.05f);
    EXPECT_GT(vehicle->transform()->position().z, 3);
}

// No connected body is set, which means the joint pins the part to its place in the world. Unheld,
// it would fall nearly 20 units in two seconds.
TEST(Joints, FixedJointToTheWorld) {
    World world;
    Rigidbody* part = BodyBox("Part", Vector3(0, 5, 0), 10);
    part->gameObject()->AddComponent<FixedJoint>();
    world.RunSeconds(2);
    EXPECT_NEAR(part->transform()->position().y, 5, 0.02f);
}

TEST(Joints, HingeLetsAWheelSpinAboutItsAxisOnly) {
    World world;
    Rigidbody* block = BodyBox("Block", Vector3(0, 5, 0), 50);
    block->SetIsKinematic(true);
    GameObject* wheelObj = GameObject::Create("colliderWheel");
    wheelObj->transform().SetPosition(Vector3(1, 5, 0));
    wheelObj->AddComponent<CylinderCollider>(0.5f, 0.3f, 0);
    auto* wheel = wheelObj->AddComponent<Rigidbody>();
    wheel->SetMass(5);
    // Lifts the spin limit above its default of 7 radians per second, so the cap does not
    // interfere with the freely turning axle.
    wheel->SetMaxAngularVelocity(50);
    auto* hinge = wheelObj->AddComponent<HingeJoint>();
    hinge->SetAxis(Vector3(1, 0, 0));
    hinge->SetConnectedBody(block);
    // A continuous force lasts one step only, so the torques are applied anew before each step.
    for (int i = 0; i < 50; ++i) {
        wheel->AddTorque(Vector3(20, 0, 0), ForceMode::Force);   // about the axle
        wheel->AddTorque(Vector3(0, 20, 20), ForceMode::Force);  // steering and tumbling: held
        world.Step(0.02f);
    }
    Vector3 w = wheel->angularVelocity();
    EXPECT_GT(w.x, 5);
    EXPECT_LT(std::fabs(w.y), 0.05f);
    EXPECT_LT(std::fabs(w.z), 0.05f);
    // The hinge reports degrees per second, relative to the connected body. The block is kinematic
    // and still, so that equals the wheel's own spin once converted.
    EXPECT_NEAR(hinge->velocity(), w.x * math::Rad2Deg, 0.5f);
    Vector3 p = wheelObj->transform().position();
    EXPECT_NEAR(p.x, 1, 0.02f);
    EXPECT_NEAR(p.y, 5, 0.02f);
    EXPECT_NEAR(p.z, 0, 0.02f);
}

TEST(Joints, HingeMotorAndLimits) {
    World world;
    Rigidbody* block = BodyBox("Block", Vector3(0, 5, 0), 50);
    block->SetIsKinematic(true);
    Rigidbody* door = BodyBox("Door", Vector3(0, 5, 1), 2, Vector3(0.2f, 1, 1));
    door->SetUseGravity(false);
    auto* hinge = door->gameObject()->AddComponent<HingeJoint>();
    hinge->SetAxis(Vector3(0, 1, 0));
    // In the door's own space, this is the edge facing the block: world z 1 - 0.5 = 0.5, right at
    // the block's face.
    hinge->SetAnchor(Vector3(0, 0, -0.5f));
    hinge->SetConnectedBody(block);
    hinge->SetUseMotor(true);
    hinge->SetMotor({90, 100});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-45, 45});
    world.RunSeconds(2);
    // At 90 degrees per second the limit is reached in about half a second, and the motor then
    // keeps pushing against it. The absolute value leaves the turning direction open.
    EXPECT_NEAR(std::fabs(hinge->angle()), 45, 2);
}

TEST(Joints, BreakForceBreaksAndRemovesTheJoint) {
    World world;
    Rigidbody* part = BodyBox("Part", Vector3(0, 5, 0), 10);
    auto* joint = part->gameObject()->AddComponent<FixedJoint>();
    joint->SetBreakForce(50);  // less than its weight
    world.RunSeconds(1);
    // Looks the joint up again instead of using the earlier pointer, since breaking removes the
    // component. The load is 10 * 9.81, about 98, against a limit of 50.
    EXPECT_EQ(part->gameObject()->GetComponent<FixedJoint>(), nullptr);
    EXPECT_LT(part->transform()->position().y, 4);
}

// A partner that was destroyed must not be treated like one never set, which would pin the part in
// mid air. The few frames beforehand let the joint work normally first.
TEST(Joints, JointWhoseBodyIsGoneIdlesInsteadOfHoldingToTheWorld) {
    World world;
    Rigidbody* base = BodyBox("Base", Vector3(0, 5, 0), 10);
    base->SetIsKinematic(true);
    Rigidbody* part = BodyBox("Part", Vector3(1, 5, 0), 1);
    part->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(base);
    world.RunFrames(5);
    world.Destroy(base->gameObject());
    world.RunSeconds(1);
    EXPECT_LT(part->transform()->position().y, 1);
}

}  // namespace
