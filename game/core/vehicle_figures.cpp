/*
 * Turns blocks into vehicle totals. A block, from the catalogue or placed on a vehicle, is first
 * reduced to a BlockFigures view; FigureTally::Add sums the views, and Figures narrows the wide
 * integer sums and derives the strength. Steering works on the finished figures, as the tally's
 * mass is filled in only by Figures.
 */
#include "game/core/vehicle_figures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/core/block_definition.h"
#include "game/core/checked_math.h"
#include "game/core/connection_point.h"

namespace game {

namespace {
// wheelPower stays empty without a wheel, which is how Add tells a wheel of power 0 from no wheel.
BlockFigures WithDefinitionParts(BlockFigures view, const BlockDefinition* definition) {
    if (!definition) return view;
    if (definition->wheel) view.wheelPower = definition->wheel->powerWheel;
    view.gun = definition->gun.has_value();
    return view;
}
}  // namespace

int32_t VehicleStrength(float strengthSum) {
    return TruncateToInt32(strengthSum * VehicleFigures::kStrengthShare);
}

BlockFigures BlockFigures::Of(const BlockDefinition& definition) {
    BlockFigures view{definition.assetName, definition.blockMass, definition.parametersBlocks, std::nullopt,
                      false};
    return WithDefinitionParts(view, &definition);
}

BlockFigures BlockFigures::Of(const ConnectionPoint& block) {
    const engine::GameObject* object = block.gameObject();
    BlockFigures view{object ? std::string_view(object->name()) : std::string_view(), block.blockMass,
                      block.parametersBlocks, std::nullopt, false};
    return WithDefinitionParts(view, block.definition().get());
}

float VehicleFigures::Steering(bool computer) const {
    // No carrying capacity at all (or a NaN one) counts as overloaded.
    if (!(capacity > 0)) return kMinSteering;
    // A mass of 970 on a capacity of 1000 gives about 0.08, or 0.09 with the computer's bonus; a
    // mass of 900 gives 0.15, which is limited to 0.1.
    float t = 1.0f - static_cast<float>(mass) / capacity + kSteeringMargin;
    if (computer) t += kComputerSteeringBonus;
    // std::clamp would hand a NaN through, since its comparisons are then false.
    if (std::isnan(t)) return kMinSteering;
    return std::clamp(t, kMinSteering, kMaxSteering);
}

void FigureTally::Add(const BlockFigures& block) {
    // Summed in 64 bits and limited only in Figures, so passing the 32-bit range midway does not
    // distort the end result.
    mass_ += block.blockMass;
    float damage = 0, fireRate = 0;
    for (const ParametersBlock& p : block.parameters) {
        switch (p.parameterName) {
            case NameParameter::strength:
                sums_.strengthSum += p.valueParameter;
                // Truncated per parameter: 2.5 and 2.5 add 4 here but 5 to strengthSum.
                strengthWhole_ += TruncateToInt32(p.valueParameter);
                break;
            case NameParameter::power:
                sums_.power += p.valueParameter;
                break;
            case NameParameter::energy:
                sums_.energy += p.valueParameter;
                break;
            case NameParameter::recovery:
                sums_.recovery += p.valueParameter;
                break;
            case NameParameter::damage:
                damage += p.valueParameter;
                break;
            case NameParameter::fire_rate:
                fireRate += p.valueParameter;
                break;
            case NameParameter::max_mass:
                sums_.capacity += p.valueParameter;
                break;
            case NameParameter::consumption:
                break;
        }
    }
    // Multiplied per block: 10 x 2 and 5 x 4 give 40, while multiplying the totals would give 15 x
    // 6 = 90.
    sums_.attack += damage * fireRate;
    if (block.wheelPower) {
        ++sums_.wheelCount;
        if (*block.wheelPower >= 1) ++sums_.poweredWheels;
        drive_ += *block.wheelPower;
    }
    if (block.gun) ++sums_.weaponCount;
    if (block.name == kRocketTurretName) ++sums_.rockets;
}

VehicleFigures FigureTally::Figures() const {
    // A copy, so the tally can go on adding after a reading.
    VehicleFigures f = sums_;
    f.mass = ClampToInt32(mass_);
    f.strengthWhole = ClampToInt32(strengthWhole_);
    f.drive = ClampToInt32(drive_);
    f.strength = VehicleStrength(f.strengthSum);
    return f;
}

}  // namespace game
