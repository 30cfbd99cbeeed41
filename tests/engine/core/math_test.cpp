/*
 * Checks the rotation, angle and rounding helpers against values worked out by hand. Angles are in
 * degrees, the axes are left-handed, and rotations are compared with a small tolerance because
 * floats carry rounding errors. Several angle triples can describe one rotation, so the round trip
 * compares the rotations and not the triples.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Compares the angle between the two, because q and -q are the same rotation although their
// components differ.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_LT(math::Angle(a, b), 0.05f);
}
}  // namespace

TEST(EulerAngles, RoundTripsIncludingNearGimbal) {
    struct Case {
        Vector3 euler;
    } cases[] = {{{0, 0, 0}},      {{10, 20, 30}},    {{350, 90, 0}},     {{45, 180, 270}},
                 {{89.9f, 30, 0}}, {{270.1f, 10, 0}}, {{89.999f, 0, 45}}, {{0, 359.5f, 0}}};
    for (auto& c : cases) {
        Quaternion q = math::Euler(c.euler);
        Vector3 back = math::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            // Each angle has to come back from 0 up to but not including 360, so -10 would have to
            // be given as 350.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectSameRotation(math::Euler(back), q);
    }
}

TEST(EulerAngles, AppliesZThenXThenY) {
    Quaternion q = math::Euler(90, 90, 0);
    // X by 90 tips forward down; Y by 90 then turns it: forward ends pointing down.
    Vector3 f = q * math::Forward();
    // The order shows here: with Y first, forward would turn to the right, the X turn would leave
    // it there and f.y would be 0 instead of -1.
    EXPECT_NEAR(f.y, -1, 1e-5);
    Vector3 e = math::EulerAngles(math::Euler(0, 90, 0));
    EXPECT_NEAR(e.y, 90, 1e-3);
    Vector3 r = math::Euler(0, 90, 0) * math::Forward();  // left-handed: +Y turns forward to right
    EXPECT_NEAR(r.x, 1, 1e-5);
    Vector3 z = math::Euler(0, 0, 90) * math::Right();
    EXPECT_NEAR(z.y, 1, 1e-5);
}

TEST(LookRotation, PointsForwardKeepsUp) {
    // Includes a direction that is not of length 1 and two at or near the vertical, where forward
    // and up no longer fix the sideways axis well.
    Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0.001f}, {0, -1, 0}};
    for (Vector3 d : dirs) {
        Quaternion q = math::LookRotation(d);
        Vector3 f = q * math::Forward();
        EXPECT_LT(math::Angle(f, d), 0.1f);
        EXPECT_NEAR(glm::length(f), 1, 1e-4);
    }
    Quaternion q = math::LookRotation({1, 0, 0});
    EXPECT_NEAR((q * math::Up()).y, 1, 1e-5);
    EXPECT_NEAR(math::EulerAngles(q).y, 90, 1e-3);
}

TEST(Angles, DeltaMoveTowardsAndRounding) {
    // 10 - 350 is -340, and adding a full turn gives the short way of 20.
    EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(math::MoveTowardsAngle(350, 10, 5), 355);
    // The step of 50 is longer than the 20 left, so the move stops on the target; Lerp likewise
    // holds its factor 2 at 1.
    EXPECT_FLOAT_EQ(math::MoveTowardsAngle(350, 10, 50), 10);
    EXPECT_FLOAT_EQ(math::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(math::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(math::Angle(Vector3(1, 0, 0), Vector3(0, 0, 1)), 90);
    // Exact halves go to the even neighbour: 0.125 becomes 0.12 and 0.375 becomes 0.38. 1.005 is
    // no true half, as the nearest double lies just below it, so it gives 1.0.
    struct R {
        double in;
        int digits;
        double out;
    } rounds[] = {{0.5, 0, 0},      {1.5, 0, 2},      {2.5, 0, 2},    {-0.5, 0, -0},
                  {0.125, 2, 0.12}, {0.375, 2, 0.38}, {-0.004, 2, 0}, {1.005, 2, 1.0}};
    for (auto& r : rounds) EXPECT_DOUBLE_EQ(math::RoundHalfEven(r.in, r.digits), r.out) << r.in;
    EXPECT_EQ(math::RoundToInt(2.5f), 2);
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
    ExpectSameRotation(math::Slerp(math::Identity(), math::Euler(0, 90, 0), 0.5f), math::Euler(0, 45, 0));
}
