#pragma once
// Base of joints. A joint sits on an object with a Rigidbody and ties that body to
// connectedBody, or to the world when it has none. The relative placement at the moment of
// connection is what the joint holds. Destroying or disabling the joint removes it.
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct JointRecord;
}

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);  // reconnects at the current placement

    // Anchor and axis in this object's space.
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 value);
    Vector3 axis() const { return axis_; }
    void SetAxis(Vector3 value);

    // Impulse per step above which the joint breaks (and its component is destroyed).
    // Infinity by default.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float value);
    bool broken() const { return broken_; }

    std::string TypeName() const override { return "Joint"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Changed(bool reconnect);  // settings changed: the world recreates the constraint
    physics_detail::JointRecord* record() const { return record_; }

private:
    friend class PhysicsWorld;
    physics_detail::JointRecord* record_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Weak<Rigidbody> connectedBody_;
    Vector3 anchor_{0};
    Vector3 axis_{1, 0, 0};
    float breakForce_ = std::numeric_limits<float>::infinity();
    bool broken_ = false;
    bool connectedSet_ = false;  // a body was given: its loss leaves the joint idle, not tied to the world
};

}  // namespace engine
