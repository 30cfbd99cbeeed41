// What the owner of an online vehicle measures before it reports: its speed to one decimal
// (halves to the even neighbour) and its turn in degrees.
#include <gtest/gtest.h>

#include <cmath>

#include "game/online/sync_vehicle.h"

using namespace game;

namespace {

TEST(OwnerReports, SpeedIsRoundedToOneDecimalHalvesToEven) {
    struct Case {
        float in, out;
    } cases[] = {{12.25f, 12.2f}, {12.35f, 12.4f}, {7.04f, 7.0f}, {0, 0}, {-3.25f, -3.2f}, {99.96f, 100.0f}};
    for (Case c : cases) EXPECT_FLOAT_EQ(SyncVehicle::RoundSpeed(c.in), c.out) << c.in;
}

TEST(OwnerReports, ATurnIsMeasuredInDegreesAndTinyOnesCountAsNone) {
    auto about = [](float degrees) {
        const float half = degrees / 57.29578f / 2;
        return engine::Quaternion(std::cos(half), 0, std::sin(half), 0);  // w, x, y, z
    };
    const engine::Quaternion still = about(0);
    EXPECT_EQ(SyncVehicle::TurnDegrees(still, still), 0);
    // 0.05 degrees lies within the dot product's dead zone; 0.2 passes the 0.1 threshold.
    EXPECT_LE(SyncVehicle::TurnDegrees(still, about(0.05f)), 0.1f);
    EXPECT_NEAR(SyncVehicle::TurnDegrees(still, about(0.2f)), 0.2f, 0.02f);
    EXPECT_NEAR(SyncVehicle::TurnDegrees(still, about(90)), 90, 0.01f);
    // The same rotation written with the opposite sign is no turn.
    const engine::Quaternion q = about(30);
    EXPECT_NEAR(SyncVehicle::TurnDegrees(q, -q), 0, 0.01f);
    // The zero rotation an owner starts from: any real rotation counts as a turn.
    EXPECT_GT(SyncVehicle::TurnDegrees(engine::Quaternion(0, 0, 0, 0), q), 100);
}

}  // namespace
