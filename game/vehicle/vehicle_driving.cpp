/*
 * Measures how far the vehicle moved since the last physics step, derives its speed from that, and
 * turns the current controls into wheel torque and body forces. Measuring comes first and happens
 * even without input, so coasting still yields a speed. The pushing depends on how many wheels
 * touch the ground.
 */
#include "game/vehicle/vehicle_driving.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/core/checked_math.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

int VehicleDriving::wholeDriveDistance() const {
    return TruncateToInt32(driveDistance_);
}

float VehicleDriving::kilometresPerHour() const {
    // Guards the division; written negated so that a NaN step length also returns 0.
    if (!(Time::fixedDeltaTime > 0)) return 0;
    return math::Magnitude(slide_) * kMetresPerUnit / Time::fixedDeltaTime * 3.6f;
}

void VehicleDriving::Step() {
    Vector3 pos = owner_.transform()->position();
    // The first step has nothing to measure from: not from the world's origin.
    if (!measured_) lastPosition_ = pos;
    // Makes the first slide exactly zero instead of a jump from the origin.
    measured_ = true;
    slide_ = pos - lastPosition_;
    lastPosition_ = pos;
    speed_ = math::Magnitude(slide_) * kSpeedPerDistance;
    const VehicleControls& controls = owner_.controls();
    // Leaves after measuring, so the speed stays current, but distance is not counted while there
    // is no input.
    if ((controls.throttle == 0 && controls.steering == 0) || owner_.life().destroyed()) return;
    speed_ = std::min(speed_, kShownSpeedCap);
    driveDistance_ += speed_ * Time::fixedDeltaTime;
    Drive();
}

void VehicleDriving::Drive() {
    Transform* self = owner_.transform();
    Rigidbody* body = owner_.body();
    VehicleBlocks& parts = owner_.blocks();
    const float throttle = owner_.controls().throttle;
    const float steering = owner_.controls().steering;
    const float lateral = self->InverseTransformDirection(slide_).x;
    const float cap = owner_.IsComputerDriven() ? kDriveCapComputer : kDriveCap;
    if (parts.wheels().empty() || !(speed_ < cap) || !body) return;

    const float drive = owner_.stats().drive();
    float remaining = drive;
    const size_t wheels = parts.wheels().size();
    const Vector3 right = self->right();
    const Vector3 down = -self->up();
    for (size_t i = 0; i < wheels; ++i) {
        const VehicleBlocks::Wheel& entry = parts.wheels()[i];
        Rigidbody* wheel = entry.body.get();
        if (!wheel) {
            // A wheel that broke off: forget it, and push nothing more this step.
            parts.ForgetWheel(i);
            // The list has just changed and the loop's wheel count is stale, so going on could
            // index past the end.
            return;
        }
        // Skid steering: wheels on the outside of a turn turn faster.
        const float side = std::clamp(self->InverseTransformPoint(wheel->position()).x, -1.0f, 1.0f);
        // At throttle 1 and steering 1, a wheel at side -1 gets twice the drive and one at side 1
        // gets none.
        wheel->AddTorque(right * (drive * (throttle - side * steering)), ForceMode::Impulse);
        const Vector3 origin = wheel->position() - Vector3(0, entry.probeOffset, 0);
        if (!Physics::Raycast(origin, down, kProbeLength, kNotVehicles)) {
            wheel->AddForce(Vector3(0, -kAirborneWheelPull, 0), ForceMode::Acceleration);
            // With drive 200 and four wheels, one in the air leaves 150 for the body. With no
            // wheel grounded, the body gets neither push nor turn.
            remaining -= drive / static_cast<float>(parts.wheels().size());
        }
    }
    if (remaining <= 0) return;
    const float dt = Time::fixedDeltaTime;
    const Vector3 up = self->up();
    // Sideways slip is corrected only when not steering, so it doesn't fight a wanted turn.
    if (std::abs(lateral) > kDriftThreshold && steering == 0)
        body->AddTorque(up * (lateral * dt * kDriftCorrection), ForceMode::Acceleration);
    float turn = owner_.stats().steering();
    if (throttle == 0) turn *= kStandingSteeringShare;
    float steer = steering * turn;
    // Reversing flips the yaw, as when a car backs up.
    if (throttle < 0) steer = -steer;
    body->AddTorque(up * steer, ForceMode::VelocityChange);
    body->AddForce(self->forward() * (throttle * remaining * kDriveForcePerPower), ForceMode::Force);
}

}  // namespace game
