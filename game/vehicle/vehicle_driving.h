#pragma once
// Driving a vehicle root: every physics step the speed, the distance driven and, from the
// controls its driver set, the wheel torque, ground probe, drift correction, steering and drive.
#include <cstdint>

#include "engine/math/math.h"
#include "game/core/block_definition.h"
#include "game/core/vehicle_layer.h"

namespace game {

class VehicleController;

class VehicleDriving {
public:
    static constexpr float kDriveCap = 100.0f;  // no drive or steering at or above this speed
    static constexpr float kDriveCapComputer = 50.0f;
    static constexpr float kShownSpeedCap = 120.0f;
    static constexpr float kSpeedPerDistance = 100.0f;     // speed figure per unit moved in one step
    static constexpr float kMetresPerUnit = 1.0f;          // the scale the speedometer reads in
    static constexpr float kProbeLength = 1.1f;            // ground probe below each wheel, units
    static constexpr float kAirborneWheelPull = 100.0f;    // downward acceleration of a wheel in the air
    static constexpr float kDriftThreshold = 0.25f;        // sideways drift per step that is corrected
    static constexpr float kDriftCorrection = 400.0f;      // torque per unit of drift and second
    static constexpr float kStandingSteeringShare = 0.5f;  // steering with no throttle
    static constexpr float kDriveForcePerPower = 15.0f;    // drive force per unit of remaining drive
    // Every layer but the one attached blocks lie on.
    static constexpr uint32_t kNotVehicles = ~(1u << kVehicleLayer);

    explicit VehicleDriving(VehicleController& owner) : owner_(owner) {}

    // Every physics step.
    void Step();
    void Stop() { speed_ = 0; }

    float speed() const { return speed_; }
    // The true speed of the last step, at kMetresPerUnit.
    float kilometresPerHour() const;
    // Set down elsewhere (a respawn): the next step measures from there, not across the jump.
    void ForgetPosition() { measured_ = false; }
    float driveDistance() const { return driveDistance_; }
    // In whole units, as the results count it.
    int wholeDriveDistance() const;

private:
    void Drive();

    VehicleController& owner_;
    float speed_ = 0;           // kSpeedPerDistance x the distance moved in the last step
    float driveDistance_ = 0;   // while input is given
    engine::Vector3 slide_{0};  // displacement in the last step
    engine::Vector3 lastPosition_{0};
    bool measured_ = false;  // lastPosition_ holds the position of a step
};

}  // namespace game
