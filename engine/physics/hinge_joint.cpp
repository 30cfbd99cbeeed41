/*
 * Stores hinge settings and reads the hinge's motion back. Each setter keeps the captured joint
 * frames and only asks for a new constraint; angle comes from that constraint, velocity from the
 * bodies.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/core/game_object.h"
#include "engine/physics/bullet_records.h"

namespace engine {
using namespace physics_detail;

void HingeJoint::SetUseMotor(bool value) {
    useMotor_ = value;
    Changed(false);
}
void HingeJoint::SetMotor(const JointMotor& value) {
    motor_ = value;
    Changed(false);
}
void HingeJoint::SetUseLimits(bool value) {
    useLimits_ = value;
    Changed(false);
}
void HingeJoint::SetLimits(const JointLimits& value) {
    limits_ = value;
    Changed(false);
}

float HingeJoint::angle() const {
    // There is a record only while the joint is registered, and it may hold no constraint; both
    // cases read as 0.
    if (!record()) return 0;
    auto* h = dynamic_cast<btHingeConstraint*>(record()->constraint.get());
    return h ? const_cast<btHingeConstraint*>(h)->getHingeAngle() * math::Rad2Deg : 0;
}

float HingeJoint::velocity() const {
    Rigidbody* own = GetComponent<Rigidbody>();
    if (!own) return 0;
    Vector3 a = axis();
    // An axis too short to normalise falls back to x, as when the constraint's frames are
    // captured.
    a = glm::dot(a, a) > 1e-12f ? glm::normalize(a) : Vector3(1, 0, 0);
    Vector3 worldAxis = gameObject()->transform().rotation() * a;
    Vector3 w = own->angularVelocity();
    // Only relative spin counts: 3 rad/s against 1 rad/s about the axis gives 2 rad/s, about 114.6
    // degrees per second.
    if (Rigidbody* other = connectedBody()) w -= other->angularVelocity();
    return glm::dot(w, worldAxis) * math::Rad2Deg;
}

}  // namespace engine
