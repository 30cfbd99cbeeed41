#pragma once
// The computer driver of a vehicle root: while the vehicle is computer-driven it sets the
// vehicle's throttle and steering every frame. With a weapon, energy and a target it drives at
// the target (in close combat alternately forward and back); otherwise it circles its starting
// point. It also steers round scenery ahead, backs out when it stops against something, and
// puts an overturned or fallen vehicle back on its wheels.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace game {

class VehicleController;
struct ComputerDriving;

class ComputerDriver : public engine::Component {
public:
    static constexpr float kCloseCombatRange = 10.0f;  // units: closer than this, forward and back phases
    static constexpr float kForwardSeconds = 5.0f;
    static constexpr float kReverseSeconds = 10.0f;
    static constexpr float kSteeringGain = 2.0f;       // steering per unit of sideways direction
    static constexpr float kHomeSteeringLimit = 0.5f;  // circling the start stays gentle
    static constexpr float kOverturnedUpY = 0.5f;      // up vector's height below which it lies on its side
    static constexpr float kOverturnedSeconds = 5.0f;
    static constexpr float kFallHeight = -20.0f;
    // Scenery ahead closer than this is steered round (units), probed this high above the root.
    static constexpr float kObstacleProbeLength = 8.0f;
    static constexpr float kObstacleProbeHeight = 0.3f;
    static constexpr float kObstacleProbeAhead = 1.5f;   // units ahead of the root: past the cabin's nose
    static constexpr float kObstacleProbeAngle = 35.0f;  // degrees either side for the way round
    static constexpr float kObstacleSteering = 1.0f;
    static constexpr float kClimbableNormalY = 0.6f;  // a surface this level is ground, not a wall
    static constexpr float kAvoidHoldSeconds = 0.8f;  // keeps turning this long past an obstacle
    static constexpr float kBehindDeadZone = 0.5f;    // units: closer than this, behind does not count
    // Stuck: throttle given for kStuckSeconds while slower than kStuckSpeed (the speed figure,
    // 100 x units per physics step); it then backs out for kBackOutSeconds, steering the other way.
    static constexpr float kStuckSpeed = 2.0f;
    static constexpr float kStuckSeconds = 2.0f;
    static constexpr float kBackOutSeconds = 1.5f;

    // The target choice for driving (ChangeTargetForAI), run first in every frame of driving
    // when set; it sets the vehicle's computer().target.
    static void SetTargetUpdate(std::function<void(VehicleController&)> update) {
        TargetUpdate() = std::move(update);
    }

    // The driver on the vehicle's root object, added when missing; the vehicle calls it each
    // frame while it is computer-driven.
    static ComputerDriver* Attach(VehicleController& vehicle);

    // One frame of driving (ControllAI).
    void Drive(VehicleController& vehicle, float dt);
    // Puts an overturned or fallen vehicle back on its wheels (RespAI).
    void RecoverIfOverturned(VehicleController& vehicle, float dt);

    // The x component of the unit vector, in the vehicle's frame, toward point at the
    // vehicle's own height: -1 hard left ... 1 hard right; 0 at the vehicle itself.
    static float SideOf(const engine::Transform& self, engine::Vector3 point);
    // SideOf, but a point behind the vehicle counts as fully to its side.
    static float SideTowards(const engine::Transform& self, engine::Vector3 point);

    bool backingOut() const { return backOutLeft_ > 0; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "ControllAI"; }

protected:
    void Awake() override;

private:
    static std::function<void(VehicleController&)>& TargetUpdate() {
        static std::function<void(VehicleController&)> update;
        return update;
    }
    bool Attacking(VehicleController& vehicle) const;
    void UpdatePhases(VehicleController& vehicle, float dt);
    float AvoidScenery(const engine::Transform& self, float steering, float goalDistance, float dt);
    void WatchStuck(VehicleController& vehicle, float& throttle, float& steering, float dt);

    engine::Weak<VehicleController> vehicle_;
    float stuckFor_ = 0;
    float backOutLeft_ = 0;
    float backOutSteering_ = 0;
    float backOutThrottle_ = -1;
    float avoidFor_ = 0;
    float avoidSide_ = 1;
};

}  // namespace game
