/*
 * Checks how per-block parameters are added up into the figures of a whole vehicle. Blocks go one
 * at a time into a FigureTally, and Figures() then yields a VehicleFigures, whose Steering()
 * derives from mass and capacity. The tests cover ordinary sums, the steering curve, and inputs
 * such as NaN, infinity and huge integers, which must saturate and not overflow.
 */
#include "game/core/vehicle_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/core/checked_math.h"

using namespace game;

namespace {
using NP = NameParameter;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// The defaults describe a block that is neither a wheel nor a gun. An empty wheel differs from 0,
// which is a wheel without drive.
BlockFigures Block(std::string_view name, int32_t mass, const std::vector<ParametersBlock>& params,
                   std::optional<int32_t> wheel = std::nullopt, bool gun = false) {
    return BlockFigures{name, mass, params, wheel, gun};
}

TEST(VehicleFiguresTest, SumsEveryFigureOverTheBlocks) {
    const std::vector<ParametersBlock> cabin{
        {NP::strength, 100.7f}, {NP::max_mass, 600}, {NP::energy, 50}, {NP::recovery, 4}};
    const std::vector<ParametersBlock> wheel{{NP::strength, 30.5f}, {NP::power, 12}, {NP::max_mass, 100}};
    // Two entries of one parameter count both; the attack multiplies per block.
    const std::vector<ParametersBlock> gun{
        {NP::strength, 20}, {NP::damage, 5}, {NP::damage, 5}, {NP::fire_rate, 2}};
    const std::vector<ParametersBlock> rocket{{NP::strength, 10}, {NP::damage, 30}, {NP::fire_rate, 0.5f}};
    FigureTally tally;
    tally.Add(Block("Cabina", 100, cabin));
    tally.Add(Block("Wheel_ordinary", 40, wheel, 50));
    // A drive of 0 still counts in wheelCount but not in poweredWheels, hence 2 wheels and 1
    // powered below.
    tally.Add(Block("Wheel_free", 30, wheel, 0));
    tally.Add(Block("Turret_machine", 20, gun, std::nullopt, true));
    tally.Add(Block("Turret_rocket", 25, rocket, std::nullopt, true));
    const VehicleFigures f = tally.Figures();
    EXPECT_EQ(f.mass, 215);
    // 600 from the cabin and 100 from each of the two wheels.
    EXPECT_FLOAT_EQ(f.capacity, 800);
    EXPECT_FLOAT_EQ(f.strengthSum, 191.7f);
    EXPECT_EQ(f.strengthWhole, 190);  // 100 + 30 + 30 + 20 + 10, each truncated
    EXPECT_EQ(f.strength, 47);        // 191.7 / 4 = 47.9
    EXPECT_FLOAT_EQ(f.energy, 50);
    EXPECT_FLOAT_EQ(f.recovery, 4);
    EXPECT_FLOAT_EQ(f.power, 24);
    // The gun gives (5 + 5) * 2 = 20 and the rocket 30 * 0.5 = 15, so 35. Multiplying the totals
    // instead would give 40 * 2.5 = 100.
    EXPECT_FLOAT_EQ(f.attack, 10 * 2 + 30 * 0.5f);
    EXPECT_EQ(f.drive, 50);
    EXPECT_EQ(f.wheelCount, 2);
    EXPECT_EQ(f.poweredWheels, 1);
    EXPECT_EQ(f.weaponCount, 2);
    EXPECT_EQ(f.rockets, 1);
    EXPECT_FALSE(f.Overloaded());
}

TEST(VehicleFiguresTest, SteeringFollowsTheLoad) {
    // Without the computer, the ordinary cases fit 1.05 - mass / capacity held between 0.05 and
    // 0.1: 980 / 1000 gives 0.07. A capacity of zero, below zero or NaN gives the minimum; plain
    // division by -5 would yield a negative load and so the best steering.
    struct Case {
        int32_t mass;
        float capacity;
        bool computer;
        float steering;
    } cases[] = {{500, 1000, false, 0.1f}, {1000, 1000, false, 0.05f}, {980, 1000, false, 0.07f},
                 {980, 1000, true, 0.08f}, {950, 1000, false, 0.1f},   {2000, 1000, false, 0.05f},
                 {300, 0, false, 0.05f},   {300, -5, false, 0.05f},    {300, NAN, false, 0.05f},
                 {300, kInf, false, 0.1f}, {kIntMax, 1, false, 0.05f}};
    for (const Case& c : cases) {
        VehicleFigures f;
        f.mass = c.mass;
        f.capacity = c.capacity;
        EXPECT_NEAR(f.Steering(c.computer), c.steering, 1e-5f) << c.mass << "/" << c.capacity;
    }
}

TEST(VehicleFiguresTest, OddValuesSaturateInsteadOfOverflowing) {
    // Converting a float outside the int32_t range is undefined in C++, so the limits need
    // handling before the cast. 2147483648.0f is one above the largest int, while -2147483648.0f
    // fits exactly.
    struct Case {
        float in;
        int32_t out;
    } cases[] = {{NAN, 0},          {kInf, kIntMax},          {-kInf, kIntMin},          {3e38f, kIntMax},
                 {-3e38f, kIntMin}, {2147483648.0f, kIntMax}, {-2147483648.0f, kIntMin}, {-7.9f, -7},
                 {7.9f, 7}};
    for (const Case& c : cases) EXPECT_EQ(TruncateToInt32(c.in), c.out) << c.in;

    const std::vector<ParametersBlock> huge{
        {NP::strength, 3e38f}, {NP::strength, 3e38f}, {NP::max_mass, NAN}};
    FigureTally tally;
    // Four blocks of the largest mass and drive would wrap a plain int32_t sum. The strengths
    // overflow even as floats, and the NaN max_mass spoils the capacity, which must lead to
    // minimum steering.
    for (int i = 0; i < 4; ++i) tally.Add(Block("Block_x1", kIntMax, huge, kIntMax));
    const VehicleFigures f = tally.Figures();
    EXPECT_EQ(f.mass, kIntMax);
    EXPECT_EQ(f.strengthWhole, kIntMax);
    EXPECT_EQ(f.strength, kIntMax);  // the float sum is infinite
    EXPECT_EQ(f.drive, kIntMax);
    EXPECT_FLOAT_EQ(f.Steering(), VehicleFigures::kMinSteering);
}
}  // namespace
