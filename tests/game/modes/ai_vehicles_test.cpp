// The built-in computer vehicles "AI_0" ... "AI_13": each reads, is whole and within its
// carrying capacity; they rise in strength and armament from an AI_0 no stronger than the
// starter vehicle to an AI_13 carrying every ranged weapon kind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/resources.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_check.h"
#include "game/modes/ai_spawn.h"
#include "support/game_test_environment.h"

using namespace game;

namespace {

// Loads, parses and checks one vehicle. A missing file is read as empty text, so it ends as a
// reported failure and an empty report instead of a crash. The record is handed out only when
// parsing succeeds.
VehicleReport CheckAsset(const std::string& path, SaveArrVehicle* out = nullptr) {
    auto text = engine::Resources::LoadText(path);
    EXPECT_TRUE(text) << path;
    auto record = SaveArrVehicle::FromJson(text.value_or(""));
    EXPECT_TRUE(record.ok()) << path << ": " << (record.ok() ? "" : record.error());
    if (!record.ok()) return {};
    if (out) *out = record.value();
    return VehicleCheck::Check(record.value(), false);
}

class AIVehicles : public ::testing::Test {
protected:
    GameTestEnvironment env{"bb-ai-vehicles"};
};

// The loop includes kMaxLevel itself, so the last vehicle is checked like the others. Each problem
// the check finds is reported with its own text.
TEST_F(AIVehicles, EveryBuiltInVehicleIsWholeAndWithinItsCapacity) {
    for (int i = 0; i <= AISpawn::kMaxLevel; ++i) {
        const std::string path = "VehicleAI/AI_" + std::to_string(i);
        SCOPED_TRACE(path);
        SaveArrVehicle record;
        VehicleReport report = CheckAsset(path, &record);
        for (const VehicleProblem& p : report.problems) ADD_FAILURE() << p.text;
        EXPECT_FALSE(report.figures.Overloaded());
        EXPECT_GE(report.figures.weaponCount, 1);
        EXPECT_GE(report.figures.poweredWheels, 2) << "it can drive";
        // As the game writes a vehicle file: the count holds the cabin, two decimals.
        EXPECT_EQ(static_cast<size_t>(record.totalBlock), record.EntryCount() + 1);
        for (size_t b = 0; b < record.EntryCount(); ++b) {
            const engine::Vector3 p = record.Position(b);
            // A value that equals its own rounding has at most two decimals: 1.25 passes, 1.257
            // does not.
            for (float v : {p.x, p.y, p.z}) EXPECT_FLOAT_EQ(v, SaveArrVehicle::Round2(v));
        }
    }
}

TEST_F(AIVehicles, StrengthAndArmamentRiseFromBelowTheStarterToAHeavyLastOne) {
    const VehicleFigures starter = CheckAsset("VehicleStart/Vehicle_start").figures;
    VehicleFigures previous;
    std::set<std::string> lastKinds;
    for (int i = 0; i <= AISpawn::kMaxLevel; ++i) {
        SaveArrVehicle record;
        const VehicleFigures f = CheckAsset("VehicleAI/AI_" + std::to_string(i), &record).figures;
        SCOPED_TRACE(i);
        if (i == 0) {
            // A new player wins the first derby most times: AI_0 is the starter's match at most
            // (bench/difficulty_table.sh has the starter win three in four).
            EXPECT_LE(f.strength, starter.strength);
            EXPECT_LE(f.attack, starter.attack);
            EXPECT_LE(f.weaponCount, starter.weaponCount);
        } else {
            EXPECT_GT(f.strength, previous.strength);
            EXPECT_GE(f.weaponCount, previous.weaponCount);
            EXPECT_GE(f.mass, previous.mass);
        }
        previous = f;
        if (i == AISpawn::kMaxLevel)
            for (const std::string& name : record.nameBlock)
                if (name.rfind("Turret_", 0) == 0) lastKinds.insert(name);
    }
    EXPECT_EQ(lastKinds,
              (std::set<std::string>{"Turret_grenade", "Turret_machine", "Turret_rocket", "Turret_sniper"}));
    EXPECT_GE(previous.strength, starter.strength * 2);
}

// Compares the ordered list of block names, so two neighbours that differ only in where their
// blocks sit count as alike. Vehicles further apart in the row may share a list.
TEST_F(AIVehicles, NeighboursLookDifferent) {
    std::string last;
    for (int i = 0; i <= AISpawn::kMaxLevel; ++i) {
        SaveArrVehicle record;
        CheckAsset("VehicleAI/AI_" + std::to_string(i), &record);
        std::string blocks;
        for (const std::string& name : record.nameBlock) blocks += name + ",";
        EXPECT_NE(blocks, last) << "AI_" << i;
        last = blocks;
    }
}

}  // namespace
