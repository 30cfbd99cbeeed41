/*
 * Sums a vehicle's mass and named parameters over the blocks passed in.
 */
#include "game/garage/garage_figures.h"

#include "game/core/connection_point.h"

namespace {
float Parameter(const ConnectionPoint& block, NameParameter name) {
    // A name listed twice in one block counts twice; a missing one gives 0.
    float sum = 0;
    for (const ParametersBlock& p : block.parametersBlocks)
        if (p.parameterName == name) sum += p.valueParameter;
    return sum;
}
}  // namespace

GarageFigures GarageFigures::Of(const std::vector<ConnectionPoint*>& blocks) {
    GarageFigures f;
    for (const ConnectionPoint* block : blocks) {
        f.mass += block->blockMass;
        f.strength += Parameter(*block, NameParameter::strength);
        f.power += Parameter(*block, NameParameter::power);
        f.energy += Parameter(*block, NameParameter::energy);
        f.capacity += Parameter(*block, NameParameter::max_mass);
        // Multiplied per block before summing: 10 × 2 and 5 × 4 give 40, not 15 × 6.
        f.attack += Parameter(*block, NameParameter::damage) * Parameter(*block, NameParameter::fire_rate);
    }
    return f;
}
