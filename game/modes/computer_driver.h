#pragma once
// The computer driver of a vehicle root: while it drives the vehicle it sets the vehicle's
// throttle and steering every frame. With a weapon, energy and a target it drives at
// the target (in close combat alternately forward and back); otherwise it circles its starting
// point. It also steers round scenery ahead, backs out when it stops against something or
// gets nowhere and then tries another way, and puts an overturned or fallen vehicle back on
// its wheels.
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "game/vehicle/vehicle_driver.h"

namespace game {

class ComputerDriver : public VehicleDriver {
public:
    static constexpr float kCloseCombatRange = 10.0f;  // units: closer than this, forward and back phases
    static constexpr float kForwardSeconds = 5.0f;
    static constexpr float kReverseSeconds = 10.0f;
    static constexpr float kSteeringGain = 2.0f;       // steering per unit of sideways direction
    static constexpr float kHomeSteeringLimit = 0.5f;  // circling the start stays gentle
    // Up vector's height below which it is off its wheels: on a side, its roof or its nose.
    static constexpr float kOverturnedUpY = 0.5f;
    static constexpr float kOverturnedSeconds = 5.0f;
    // A rocking vehicle touches its wheels now and then: only this long on them counts as righted.
    static constexpr float kUprightSeconds = 1.0f;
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
    // Getting nowhere: driving on, out of close combat, yet less than kProgressDistance from
    // where it was kProgressSeconds ago (wiggling in a corner, pushing another vehicle). It
    // backs out, then heads kDetourSeconds at right angles to its goal, a side at a time.
    static constexpr float kProgressSeconds = 3.0f;
    static constexpr float kProgressDistance = 3.0f;
    static constexpr float kDetourSeconds = 3.0f;
    static constexpr float kDetourReach = 20.0f;  // units to the detour's point

    // A driving target farther than minDistanceAttack (when above 0) is given up.
    explicit ComputerDriver(float minDistanceAttack = 0) : minDistanceAttack_(minDistanceAttack) {}

    DriverKind kind() const override { return DriverKind::Computer; }
    void OnVehicleStart(VehicleController& vehicle) override;
    void Drive(VehicleController& vehicle, VehicleControls& controls) override;
    // One frame of driving (ControllAI) over dt seconds.
    void Steer(VehicleController& vehicle, VehicleControls& controls, float dt);
    // Puts an overturned or fallen vehicle back on its wheels (RespAI).
    void RecoverIfOverturned(VehicleController& vehicle, float dt);

    // The x component of the unit vector, in the vehicle's frame, toward point at the
    // vehicle's own height: -1 hard left ... 1 hard right; 0 at the vehicle itself.
    static float SideOf(const engine::Transform& self, engine::Vector3 point);
    // SideOf, but a point behind the vehicle counts as fully to its side.
    static float SideTowards(const engine::Transform& self, engine::Vector3 point);

    bool backingOut() const { return backOutLeft_ > 0; }
    bool detouring() const { return detourLeft_ > 0; }
    // Home: where the vehicle stood when it started; circled while there is nothing to attack.
    engine::Vector3 home() const { return home_; }
    float distanceToTarget() const { return distanceToTarget_; }
    void SetMinDistanceAttack(float distance) { minDistanceAttack_ = distance; }
    // Close combat alternates: forward for kForwardSeconds, back for kReverseSeconds.
    void SetPhase(bool forward, float secondsLeft) {
        movingForward_ = forward;
        phaseLeft_ = secondsLeft;
    }

    void Inspect(engine::Inspector& out) const override;

protected:
    // The target choice for driving, run first in every frame of driving: the vehicle's own
    // (ChangeTargetForAI, every few seconds).
    virtual void ChooseTarget(VehicleController& vehicle);

private:
    bool Attacking(VehicleController& vehicle) const;
    void UpdatePhases(float dt);
    float AvoidScenery(const engine::Transform& self, float steering, float goalDistance, float dt);
    void WatchStuck(VehicleController& vehicle, float& throttle, float& steering, float dt);
    bool GettingNowhere(const engine::Vector3& at, float throttle, float dt);
    void StartBackOut(float& throttle, float& steering);
    void StartDetour(const engine::Transform& self);

    engine::Vector3 home_{0};
    float minDistanceAttack_ = 0;
    float distanceToTarget_ = 0;
    float phaseLeft_ = 0;  // below 0: the next frame starts the phase
    bool movingForward_ = false;
    float overturnedLeft_ = kOverturnedSeconds;  // seconds off its wheels before it is set back on them
    float uprightFor_ = 0;
    float stuckFor_ = 0;
    float backOutLeft_ = 0;
    float backOutSteering_ = 0;
    float backOutThrottle_ = -1;
    float avoidFor_ = 0;
    float avoidSide_ = 1;
    engine::Vector3 goal_{0};  // where it drives this frame (target or home)
    bool closeCombat_ = false;
    engine::Vector3 progressFrom_{0};
    float progressFor_ = 0;
    bool detourNext_ = false;  // a back-out for getting nowhere is followed by a detour
    engine::Vector3 detourTo_{0};
    float detourLeft_ = 0;
    float detourSide_ = 1;
};

}  // namespace game
