#pragma once
// The figures of a vehicle summed from its blocks: one tally for the vehicle root (assembly and
// the re-count after a block breaks off), the garage's figures panel and the vehicle check.
// Pure arithmetic over plain values; no scene, no physics. Any input, however odd (NaN,
// infinities, sums past the integer range), gives defined results: integers saturate.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/core/parameters_block.h"

namespace game {

struct BlockDefinition;
class ConnectionPoint;

// One block as the tally sees it. Views only: the block must outlive the view.
struct BlockFigures {
    std::string_view name;  // asset name, as the vehicle file holds it
    int32_t blockMass = 0;
    std::span<const ParametersBlock> parameters;
    std::optional<int32_t> wheelPower;  // set for a wheel block: its powerWheel
    bool gun = false;                   // a weapon block

    // A block kind of the catalogue, wheel and gun from its definition.
    static BlockFigures Of(const BlockDefinition& definition);
    // A placed block: its object's name and catalogue values; wheel and gun from the definition
    // it was built from (none without one). A caller that knows the live wheel and weapon
    // components sets wheelPower and gun from them.
    static BlockFigures Of(const ConnectionPoint& block);
};

struct VehicleFigures {
    static constexpr float kStrengthShare = 0.25f;  // the vehicle has a quarter of its blocks' strength
    static constexpr float kMinSteering = 0.05f;    // overloaded (or no carrying capacity at all)
    static constexpr float kMaxSteering = 0.1f;     // loaded to at most 95 % of the capacity
    static constexpr float kSteeringMargin = 0.05f;
    static constexpr float kComputerSteeringBonus = 0.01f;

    int32_t mass = 0;           // sum of blockMass, cabin included
    float capacity = 0;         // sum of max_mass
    float strengthSum = 0;      // sum of the strength parameters
    int32_t strengthWhole = 0;  // sum of the strength parameters each truncated (assembly's sum)
    int32_t strength = 0;       // a quarter of strengthSum, truncated: the garage's and check's figure
    float energy = 0;
    float recovery = 0;  // energy regained per second
    float power = 0;     // the garage's speed figure
    float attack = 0;    // per block damage x fire rate, summed
    int32_t drive = 0;   // sum of powerWheel
    int wheelCount = 0;
    int poweredWheels = 0;  // powerWheel >= 1
    int weaponCount = 0;
    int rockets = 0;  // blocks named "Turret_rocket"

    bool Overloaded() const { return static_cast<float>(mass) > capacity; }
    // Steering strength: 1 - mass / capacity + margin (plus a bonus for a computer driver),
    // limited to kMinSteering ... kMaxSteering.
    float Steering(bool computer = false) const;
};

// Sums blocks one by one; Figures() can be read at any point.
class FigureTally {
public:
    static constexpr std::string_view kRocketTurretName = "Turret_rocket";

    void Add(const BlockFigures& block);
    VehicleFigures Figures() const;

private:
    int64_t mass_ = 0;
    int64_t strengthWhole_ = 0;
    int64_t drive_ = 0;
    VehicleFigures sums_;  // the float sums and the counts
};

// A quarter of a strength sum, truncated: the vehicle's strength.
int32_t VehicleStrength(float strengthSum);

}  // namespace game
