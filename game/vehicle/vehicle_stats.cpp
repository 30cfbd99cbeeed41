/*
 * Keeps a vehicle's figures between assemblies: an assembly sets them in full, a recount renews
 * drive and steering alone, and a per-frame step raises energy toward the maximum the assembly
 * set.
 */
#include "game/vehicle/vehicle_stats.h"

#include <algorithm>

#include "game/core/vehicle_figures.h"

namespace game {

void VehicleStats::Reset() {
    drive_ = 0;
    energy_ = 0;
    maxEnergy_ = 0;
    recovery_ = 0;
    strength_ = 0;
    maxStrength_ = 0;
}

int32_t VehicleStats::ApplyAssembly(const VehicleFigures& figures, bool networked) {
    drive_ = static_cast<float>(figures.drive);
    energy_ = figures.energy;
    maxEnergy_ = figures.energy;
    recovery_ = figures.recovery;
    // Assembly sums the strength parameters each truncated, then takes the vehicle's share.
    int32_t strength = VehicleStrength(static_cast<float>(figures.strengthWhole));
    maxStrength_ = strength;
    // The maximum is stored before this cap, so a networked vehicle assembled at 1400 keeps a
    // maximum of 1400 but starts at, and returns, 1000.
    if (networked) strength = std::clamp(strength, 0, kOnlineStrengthCap);
    strength_ = strength;
    steering_ = figures.Steering(false);
    return strength;
}

void VehicleStats::ApplyRecount(const VehicleFigures& figures, bool computer) {
    drive_ = static_cast<float>(figures.drive);
    steering_ = figures.Steering(computer);
}

void VehicleStats::RecoverEnergy(float deltaTime) {
    float energy = energy_;
    const float max = maxEnergy_;
    if (energy < max) {
        energy += deltaTime * static_cast<float>(recovery_);
        // Tested after this frame's gain is added. With a maximum of 100, a set latch holds until
        // energy passes 20.
        if (energy <= 0) outOfEnergy_ = true;
        if (outOfEnergy_ && energy > max / kEnergyLatchDivisor) outOfEnergy_ = false;
    }
    // Also when full: energy handed out beyond the full figure does not stay.
    energy_ = std::clamp(energy, 0.0f, std::max(max, 0.0f));
}

}  // namespace game
