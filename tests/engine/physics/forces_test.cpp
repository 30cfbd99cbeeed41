/*
 * Applies forces, torques and explosions to single bodies and compares the resulting velocities
 * with values worked out by hand. Most tests switch gravity off so that only the applied push
 * counts. Some read the velocity straight after the call, which requires impulses and velocity
 * changes to act at once; others step first, as continuous forces act during a step. The
 * parameterized tests run one body of code over a table of cases, and the later tests cover
 * gravity, drag and rolling friction.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "physics_scene.h"

using namespace engine;
using namespace physics_test;

namespace {

// Step length in seconds. The expected values for continuous modes are built from it, so the tests
// that use those tables must step by exactly this amount.
constexpr float Dt = 0.02f;

struct ModeCase {
    ForceMode mode;
    float expected;  // change of speed after one step, for 10 units on mass 2
};

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

// The second step must leave the speed unchanged: a force that was not cleared would add to it
// again, and default linear drag would reduce it.
TEST_P(ForceModes, ForceGivesExpectedVelocityChange) {
    World world;
    Rigidbody* rb = BodyBox("Body", Vector3(0, 10, 0), 2);
    rb->SetUseGravity(false);
    rb->AddForce(Vector3(10, 0, 0), GetParam().mode);
    world.Step(Dt);
    EXPECT_NEAR(rb->velocity().x, GetParam().expected, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
    // A continuous force lasts one step only.
    world.Step(Dt);
    EXPECT_NEAR(rb->velocity().x, GetParam().expected, 1e-4f);
}

// Force divides by mass and multiplies by time, 10 / 2 * 0.02 = 0.1; Acceleration skips the mass,
// 0.2; Impulse skips the time, 5; VelocityChange skips both, 10.
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.0f / 2 * Dt},
                                           ModeCase{ForceMode::Acceleration, 10.0f * Dt},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}));

// Reuses ModeCase, but here the expected value is the spin in radians per second for a torque of
// 1.
class TorqueModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TorqueModes, TorqueGivesExpectedSpinChange) {
    World world;
    // Unit cube of mass 2: inertia 2/12 * (1 + 1) = 1/3 about every axis.
    Rigidbody* rb = BodyBox("Body", Vector3(0, 10, 0), 2);
    rb->SetUseGravity(false);
    // Drag would take part of the spin away within the step, and the tolerance is only 1e-4.
    rb->SetAngularDrag(0);
    rb->SetMaxAngularVelocity(100);
    EXPECT_NEAR(rb->inertiaTensor().y, 1.0f / 3.0f, 1e-4f);
    rb->AddTorque(Vector3(0, 1, 0), GetParam().mode);
    world.Step(Dt);
    EXPECT_NEAR(rb->angularVelocity().y, GetParam().expected, 1e-4f);
}

// Torque 1 on inertia 1/3.
INSTANTIATE_TEST_SUITE_P(Table, TorqueModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 3.0f * Dt},
                                           ModeCase{ForceMode::Acceleration, Dt},
                                           ModeCase{ForceMode::Impulse, 3.0f},
                                           ModeCase{ForceMode::VelocityChange, 1.0f}));

// The torque is given in the body's frame and the spin is read in world axes. No step runs in
// between, so the new rotation must already be used when the torque is converted.
TEST(Forces, RelativeTorqueTurnsAboutTheBodysOwnAxis) {
    World world;
    Rigidbody* rb = BodyBox("Body", Vector3(0, 10, 0), 1);
    rb->SetUseGravity(false);
    rb->transform()->SetRotation(math::Euler(0, 90, 0));  // local x is world -z
    rb->AddRelativeTorque(Vector3(1, 0, 0), ForceMode::VelocityChange);
    EXPECT_NEAR(rb->angularVelocity().z, -1, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-5f);
}

// The test sets no cap, so this pins the default of 7 radians per second. The request of 50 is far
// above it, and the spin is read after a step.
TEST(Forces, MaxAngularVelocityCapsSpin) {
    World world;
    Rigidbody* rb = BodyBox("Body", Vector3(0, 10, 0), 1);
    rb->SetUseGravity(false);
    rb->AddTorque(Vector3(0, 50, 0), ForceMode::VelocityChange);
    world.Step(Dt);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.0f, 1e-3f);
}

TEST(Forces, ForceAtPositionPushesAndSpins) {
    World world;
    Rigidbody* rb = BodyBox("Body", Vector3(0, 10, 0), 2);
    rb->SetUseGravity(false);
    rb->SetMaxAngularVelocity(100);
    // The point is in world space, 0.5 to the side of the centre. The push of 1 on mass 2 gives
    // the full 0.5 of linear speed even though it is off centre; the spin comes on top.
    rb->AddForceAtPosition(Vector3(0, 0, 1), Vector3(0.5f, 10, 0), ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 0.5f, 1e-5f);
    // r x F = (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0); over inertia 1/3.
    EXPECT_NEAR(rb->angularVelocity().y, -1.5f, 1e-4f);
}

// One row for a blast of strength 8 and radius 4 on mass 1, where the speed is 8 * (1 - distance /
// 4) and never less than zero.
struct ExplosionCase {
    float distance;
    float expectedSpeed;
};

class ExplosionFalloff : public ::testing::TestWithParam<ExplosionCase> {};

// Distance has to be measured to the body's centre: the 0.1 cube's near face is 0.05 closer, which
// would give 6.1 instead of 6 at distance 1, far outside the tolerance.
TEST_P(ExplosionFalloff, FallsOffLinearlyToTheRadius) {
    World world;
    Rigidbody* rb = BodyBox("Body", Vector3(GetParam().distance, 10, 0), 1, Vector3(0.1f));
    rb->SetUseGravity(false);
    rb->AddExplosionForce(8, Vector3(0, 10, 0), 4, 0, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(rb->velocity()), GetParam().expectedSpeed, 1e-4f);
    // A body beyond the blast has no velocity, so it has no direction to check.
    if (GetParam().expectedSpeed > 0) {
        EXPECT_GT(rb->velocity().x, 0);
    }
}

// The first row sits just off the centre, where a direction still exists. At distance 6 the bare
// formula would give -4, a pull inward, so that row checks that the strength stops at zero.
INSTANTIATE_TEST_SUITE_P(Table, ExplosionFalloff,
                         ::testing::Values(ExplosionCase{0.001f, 8 * (1 - 0.001f / 4)}, ExplosionCase{1, 6},
                                           ExplosionCase{2, 4}, ExplosionCase{3, 2}, ExplosionCase{4, 0},
                                           ExplosionCase{6, 0}));

// The push is 10 * (1 - 3 / 6) = 5, split evenly between x and y. Using the distance from the
// lowered point, about 4.24, would give only about 2.9.
TEST(Forces, ExplosionUpwardModifierLiftsThePush) {
    World world;
    Rigidbody* rb = BodyBox("Body", Vector3(3, 10, 0), 1, Vector3(0.1f));
    rb->SetUseGravity(false);
    // Direction from 3 units below the centre: 45 degrees upward; strength by the true distance.
    rb->AddExplosionForce(10, Vector3(0, 10, 0), 6, 3, ForceMode::Impulse);
    Vector3 v = rb->velocity();
    EXPECT_NEAR(glm::length(v), 5, 1e-4f);
    EXPECT_NEAR(v.x, v.y, 1e-4f);
    EXPECT_NEAR(v.z, 0, 1e-6f);
}

// A radius of zero means full strength at any distance, and must not divide by zero. The body is
// 40 units away and still gains the whole 3.
TEST(Forces, ExplosionWithoutRadiusDoesNotFade) {
    World world;
    Rigidbody* rb = BodyBox("Body", Vector3(0, 50, 0), 1, Vector3(0.1f));
    rb->SetUseGravity(false);
    rb->AddExplosionForce(3, Vector3(0, 10, 0), 0, 0, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().y, 3, 1e-5f);
}

// Gravity stays on here, so neither it nor the push may move the body. The position is compared
// exactly.
TEST(Forces, KinematicBodyIgnoresForces) {
    World world;
    Rigidbody* rb = BodyBox("Body", Vector3(0, 10, 0), 1);
    rb->SetIsKinematic(true);
    rb->AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);
    world.RunFrames(5, Dt);
    EXPECT_EQ(rb->transform()->position(), Vector3(0, 10, 0));
}

TEST(Forces, GravityPullsDown) {
    World world;
    Rigidbody* rb = BodyBox("Body", Vector3(0, 100, 0), 3);
    world.RunFrames(50, Dt);  // one second
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
}

TEST(Forces, DragDividesVelocityEachStep) {
    World world;
    Rigidbody* rb = BodyBox("Body", Vector3(0, 100, 0), 1);
    rb->SetUseGravity(false);
    rb->SetDrag(1);
    rb->SetVelocity(Vector3(10, 0, 0));
    world.Step(Dt);
    EXPECT_NEAR(rb->velocity().x, 10 / (1 + Dt), 1e-3f);
}

TEST(Forces, RollingFrictionBringsARollingBallToRest) {
    struct Case {
        float rolling;
        bool stops;
    } cases[] = {{0.0f, false}, {0.3f, true}};
    for (const Case& c : cases) {
        // A new World for each case, so the ball of one case cannot meet that of the next.
        World world;
        Ground();
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition(Vector3(0, 0.5f, 0));
        // The fourth number of the material is the rolling friction under test.
        ball->AddComponent<SphereCollider>(0.5f)->SetMaterial({0.6f, 0.6f, 0.0f, c.rolling});
        auto* rb = ball->AddComponent<Rigidbody>();
        rb->SetMass(5);
        world.Step(Dt);
        rb->SetVelocity(Vector3(3, 0, 0));
        // On a radius of 0.5, a spin of 6 moves the contact point back at 3, cancelling the
        // forward speed. Nothing slides, so ordinary friction does not brake the ball and only the
        // rolling term can stop it.
        rb->SetAngularVelocity(Vector3(0, 0, -6));  // already rolling along +X
        // Four seconds: at a steady 3 units per second the ball would cover 12 units, twice the
        // limit set for the one that stops.
        for (int i = 0; i < 200; ++i) world.Step(Dt);
        if (c.stops) {
            EXPECT_LT(glm::length(rb->velocity()), 0.05f) << c.rolling;
            EXPECT_LT(ball->transform().position().x, 6.0f) << c.rolling;
        } else {
            EXPECT_GT(rb->velocity().x, 2.0f) << "without it the ball rolls on";
        }
    }
}

}  // namespace
