#include "game/modes/computer_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_driving.h"
#include "game/vehicle/vehicle_targeting.h"

using namespace engine;

namespace game {

void ComputerDriver::OnVehicleStart(VehicleController& vehicle) {
    home_ = vehicle.transform()->position();
}

float ComputerDriver::SideOf(const Transform& self, Vector3 point) {
    const Vector3 at = self.position();
    // The point is moved to the vehicle's own height, so a target far above or below does not
    // shrink the sideways share. A point 3 to the right and 4 ahead on level ground gives 3 / 5 =
    // 0.6.
    const Vector3 local = self.InverseTransformPoint(Vector3(point.x, at.y, point.z));
    const float length = math::Magnitude(local);
    return length > 1e-5f ? local.x / length : 0.0f;
}

float ComputerDriver::SideTowards(const Transform& self, Vector3 point) {
    const float side = SideOf(self, point);
    const Vector3 local = self.InverseTransformPoint(Vector3(point.x, self.position().y, point.z));
    // A point behind turns the vehicle fully round, even one straight behind (where the
    // sideways share alone is 0 and would never turn it).
    if (local.z < 0 && math::Magnitude(local) > kBehindDeadZone) return side < 0 ? -1.0f : 1.0f;
    return side;
}

bool ComputerDriver::Attacking(VehicleController& vehicle) const {
    if (!vehicle.targeting().driveTarget() || vehicle.stats().outOfEnergy()) return false;
    const auto& weapons = vehicle.blocks().weapons();
    return std::any_of(weapons.begin(), weapons.end(), [](const auto& gun) { return gun.get() != nullptr; });
}

void ComputerDriver::Drive(VehicleController& vehicle, VehicleControls& controls) {
    Steer(vehicle, controls, Time::deltaTime);
}

void ComputerDriver::ChooseTarget(VehicleController& vehicle) {
    vehicle.targeting().ChangeTargetForAI();
}

void ComputerDriver::Steer(VehicleController& vehicle, VehicleControls& controls, float dt) {
    // The driving target first (every few seconds), then the floating strength bar.
    ChooseTarget(vehicle);
    VehicleTargeting& targeting = vehicle.targeting();
    targeting.LookAtCanvas(distanceToTarget_);
    RecoverIfOverturned(vehicle, dt);
    Transform& self = *vehicle.transform();
    const Vector3 at = self.position();

    if (GameObject* target = targeting.driveTarget()) {
        distanceToTarget_ = math::Distance(at, target->transform().position());
        if (minDistanceAttack_ > 0 && distanceToTarget_ > minDistanceAttack_) {
            distanceToTarget_ = math::Distance(at, home_);
            targeting.SetDriveTarget(nullptr);  // given up: too far
        }
    } else {
        distanceToTarget_ = math::Distance(at, home_);
    }

    UpdatePhases(dt);
    if (detourLeft_ > 0) detourLeft_ -= dt;
    float throttle = 1;
    float steering = 0;
    // Circling home has no point to reach: every obstacle ahead counts.
    float goalDistance = std::numeric_limits<float>::infinity();
    closeCombat_ = false;
    if (Attacking(vehicle)) {
        goal_ = targeting.driveTarget()->transform().position();
        goalDistance = distanceToTarget_;
        closeCombat_ = distanceToTarget_ <= kCloseCombatRange;
        Vector3 aim = goal_;
        if (detouring() && !closeCombat_) {
            aim = detourTo_;
            goalDistance = math::Distance(at, detourTo_);
        }
        const float side = SideTowards(self, aim);
        if (closeCombat_) throttle = movingForward_ ? 1.0f : -1.0f;
        // Backing up turns the other way round.
        steering = kSteeringGain * side * throttle;
    } else {
        goal_ = home_;
        const float side = SideTowards(self, detouring() ? detourTo_ : home_);
        steering = std::clamp(kSteeringGain * side, -kHomeSteeringLimit, kHomeSteeringLimit);
    }

    if (throttle > 0) steering = AvoidScenery(self, steering, goalDistance, dt);
    WatchStuck(vehicle, throttle, steering, dt);
    controls.throttle = throttle;
    controls.steering = steering;
    controls.booster = false;
}

void ComputerDriver::UpdatePhases(float dt) {
    if (phaseLeft_ >= 0) {
        phaseLeft_ -= dt;
        if (phaseLeft_ <= 0) {
            movingForward_ = !movingForward_;
            phaseLeft_ = -1;  // the next frame loads the new phase
        }
    } else {
        phaseLeft_ = movingForward_ ? kForwardSeconds : kReverseSeconds;
    }
}

float ComputerDriver::AvoidScenery(const Transform& self, float steering, float goalDistance, float dt) {
    // Only scenery: other vehicles are what the driver is after.
    const Vector3 origin =
        self.position() + self.up() * kObstacleProbeHeight + self.forward() * kObstacleProbeAhead;
    const uint32_t mask = VehicleDriving::kNotVehicles;
    // The ray starts 1.5 units ahead of the root while the goal distance is measured from the
    // root, so 1.5 is added before comparing. With a target 6 units off, a wall hit at 5 counts as
    // 6.5 and is ignored.
    RaycastHit ahead;
    // Ground rising ahead (a ramp or a hill) is driven up, not round.
    // Nor is anything beyond the goal in the way.
    const bool blocked = Physics::Raycast(origin, self.forward(), ahead, kObstacleProbeLength, mask) &&
                         ahead.normal.y <= kClimbableNormalY &&
                         ahead.distance + kObstacleProbeAhead < goalDistance;
    if (!blocked) {
        // Keep turning a little past the obstacle's edge, or the target pulls it straight back.
        if (avoidFor_ <= 0) return steering;
        avoidFor_ -= dt;
        return std::clamp(avoidSide_ * kObstacleSteering, -kSteeringGain, kSteeringGain);
    }
    // Measures the free distance along a ray turned by the given angle; a ray that hits nothing
    // counts as the full probe length.
    const auto room = [&](float degrees) {
        const Vector3 dir = math::AngleAxis(degrees, self.up()) * self.forward();
        RaycastHit hit;
        return Physics::Raycast(origin, dir, hit, kObstacleProbeLength, mask) ? hit.distance
                                                                              : kObstacleProbeLength;
    };
    // One way round, kept while the obstacle is in sight.
    if (avoidFor_ <= 0) avoidSide_ = room(kObstacleProbeAngle) >= room(-kObstacleProbeAngle) ? 1.0f : -1.0f;
    avoidFor_ = kAvoidHoldSeconds;
    // The nearer the obstacle, the harder the turn.
    const float urgency = 1.0f - ahead.distance / kObstacleProbeLength;
    return std::clamp(avoidSide_ * kObstacleSteering * (1.0f + urgency), -kSteeringGain, kSteeringGain);
}

void ComputerDriver::WatchStuck(VehicleController& vehicle, float& throttle, float& steering, float dt) {
    if (backOutLeft_ > 0) {
        backOutLeft_ -= dt;
        throttle = backOutThrottle_;
        steering = backOutSteering_;
        if (backOutLeft_ <= 0) {
            stuckFor_ = 0;
            if (detourNext_) StartDetour(*vehicle.transform());
            detourNext_ = false;
        }
        return;
    }
    const bool ready = vehicle.assembly().figuresReady();
    if (vehicle.driving().speed() < kStuckSpeed && throttle != 0 && ready) {
        stuckFor_ += dt;
    } else {
        stuckFor_ = 0;
    }
    if (stuckFor_ >= kStuckSeconds) {
        // Against a wall on the way somewhere: the same way would meet it again.
        detourNext_ = !closeCombat_;
    } else if (ready && GettingNowhere(vehicle.transform()->position(), throttle, dt)) {
        detourNext_ = true;
    } else {
        return;
    }
    StartBackOut(throttle, steering);
}

bool ComputerDriver::GettingNowhere(const Vector3& at, float throttle, float dt) {
    // Close combat goes back and forth on purpose.
    if (closeCombat_ || throttle == 0 || math::Distance(at, progressFrom_) >= kProgressDistance) {
        progressFrom_ = at;
        progressFor_ = 0;
        return false;
    }
    progressFor_ += dt;
    if (progressFor_ < kProgressSeconds) return false;
    progressFrom_ = at;
    progressFor_ = 0;
    return true;
}

void ComputerDriver::StartBackOut(float& throttle, float& steering) {
    // Drive the other way, turning away from where the vehicle wanted to go.
    backOutLeft_ = kBackOutSeconds;
    backOutThrottle_ = throttle > 0 ? -1.0f : 1.0f;
    backOutSteering_ = steering >= 0 ? -1.0f : 1.0f;
    if (backOutThrottle_ < 0) backOutSteering_ = -backOutSteering_;
    throttle = backOutThrottle_;
    steering = backOutSteering_;
}

void ComputerDriver::StartDetour(const Transform& self) {
    // At right angles to the goal, the other side from last time.
    Vector3 toGoal = goal_ - self.position();
    toGoal.y = 0;
    if (math::Magnitude(toGoal) < 1e-3f) toGoal = self.forward();
    toGoal.y = 0;
    if (math::Magnitude(toGoal) < 1e-3f) return;
    toGoal = math::Normalized(toGoal);
    detourTo_ = self.position() + Vector3(toGoal.z, 0, -toGoal.x) * (detourSide_ * kDetourReach);
    detourSide_ = -detourSide_;
    detourLeft_ = kDetourSeconds;
    progressFrom_ = self.position();
    progressFor_ = 0;
}

void ComputerDriver::RecoverIfOverturned(VehicleController& vehicle, float dt) {
    Transform& self = *vehicle.transform();
    if (self.up().y < kOverturnedUpY) {
        uprightFor_ = 0;
        overturnedLeft_ -= dt;
        if (overturnedLeft_ <= 0) {
            vehicle.life().Respawn(true);
            overturnedLeft_ = kOverturnedSeconds;
        }
    } else {
        uprightFor_ += dt;
        if (uprightFor_ >= kUprightSeconds) overturnedLeft_ = kOverturnedSeconds;
    }
    if (self.position().y < kFallHeight) vehicle.life().Respawn(true);
}

void ComputerDriver::Inspect(Inspector& out) const {
    // The keys are the game's own names: scripts read them.
    out.Field("distToTarget", distanceToTarget_);
    out.Field("minDistanceAttack", minDistanceAttack_);
    out.Field("moveForvard", movingForward_);
    out.Field("timerMoveForverd", phaseLeft_);
    out.Field("timerResp", overturnedLeft_);
    out.Field("backingOut", backingOut());
    out.Field("detouring", detouring());
}

}  // namespace game
