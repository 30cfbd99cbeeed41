#pragma once
// The running figures of a vehicle root: strength, weapon energy with its recovery and the
// out-of-energy latch, drive and steering strength, the number of rocket turrets.
#include <cstdint>

#include "game/core/safe_float.h"
#include "game/core/safe_int.h"

namespace game {

struct VehicleFigures;

class VehicleStats {
public:
    static constexpr float kStartSteering = 6.0f;  // before the first assembly
    static constexpr float kStartDrive = 200.0f;
    static constexpr int32_t kOnlineStrengthCap = 1000;
    static constexpr float kEnergyLatchDivisor = 5.0f;  // the latch clears above a fifth of full energy

    // All to zero: a vehicle that starts has no figures until it is assembled.
    void Reset();
    // The figures of a finished assembly. Returns the vehicle's strength.
    int32_t ApplyAssembly(const VehicleFigures& figures, bool networked);
    // Mass-dependent figures after blocks broke off: drive and steering.
    void ApplyRecount(const VehicleFigures& figures, bool computer);
    // One frame of energy recovery and the out-of-energy latch.
    void RecoverEnergy(float deltaTime);

    SafeInt strength() const { return strength_; }
    void SetStrength(int32_t value) { strength_ = value; }
    SafeInt maxStrength() const { return maxStrength_; }
    SafeFloat energy() const { return energy_; }
    void SetEnergy(float value) { energy_ = value; }
    SafeFloat maxEnergy() const { return maxEnergy_; }
    SafeFloat recovery() const { return recovery_; }
    bool outOfEnergy() const { return outOfEnergy_; }
    float steering() const { return steering_; }
    float drive() const { return drive_; }
    int rockets() const { return rockets_; }
    void SetRockets(int count) { rockets_ = count; }

private:
    SafeInt strength_;
    SafeInt maxStrength_;
    SafeFloat energy_;
    SafeFloat maxEnergy_;
    SafeFloat recovery_;
    bool outOfEnergy_ = false;
    float steering_ = kStartSteering;
    float drive_ = kStartDrive;
    int rockets_ = 0;
};

}  // namespace game
