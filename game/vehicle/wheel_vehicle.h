#pragma once
// A wheel or track block. The physical wheel is a body on a hinge under the block; the
// visible wheel follows its turn and its axle offset every frame. Assembly starts the
// physics (WheelStart); a remote copy of an online vehicle keeps only the looks (WheelForNet).
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class FixedJoint;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class WheelVehicle : public engine::Component {
public:
    int powerWheel = 0;                             // drive contribution
    float wheelPosZ = 0;                            // smoothed axle offset
    engine::GameObject* colliderWheel = nullptr;    // the physical wheel: a body on a hinge
    engine::Transform* meshWheel = nullptr;         // visible wheel
    engine::FixedJoint* fixedJoint = nullptr;       // holds the block to the vehicle body
    bool Hover = false;                             // the visible part does not follow the wheel
    bool TRACK = false;                             // a track unit instead of a wheel
    engine::Transform* wheelTop = nullptr;          // track: upper part
    std::vector<engine::Transform*> WheelTrackRot;  // track: visible rollers
    engine::Vector3 startWheelPos{0};

    // Hooks the block to the vehicle body and lets the physical wheel turn.
    void WheelStart(engine::Rigidbody* rig);
    // Leaves a non-physical wheel for a remote copy of an online vehicle.
    void WheelForNet();

    // The physical wheel's body, or null once the wheel is gone.
    engine::Rigidbody* WheelBody() const;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "WheelVehicle"; }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
