#pragma once
// A rigid body. It gathers the colliders of its object and of its child objects into one
// compound shape, down to (not into) any child that has a Rigidbody of its own, and
// rebuilds it when such children are added, removed, moved, detached or deactivated.
//
// Collision groups: bodies in one group never collide with one another. By default the
// group is the topmost object with a Rigidbody above (or at) this body, so a vehicle root,
// its wheel bodies and their wheel-collider bodies are one group; a part unparented to the
// top level is its own group again and collides with its former vehicle. SetIgnoreGroup
// gives a body (and the bodies below it that keep the default) an explicit group instead.
//
// A non-kinematic body moves its object in world space after every physics step; moving the
// object by hand (SetPosition, respawn) teleports the body, keeping its velocity. A
// kinematic body follows its object; MovePosition/MoveRotation move it with a velocity.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/force_mode.h"

namespace engine {

class PhysicsWorld;
class Joint;
namespace physics_detail {
struct BodyRecord;
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float value);  // values at or below 0 are raised to 1e-7

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);

    // Damping per second, as game engines usually define it.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    // Radians per second; spinning is capped to this after each step (7 by default).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float value);
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t flags);

    // World-space velocities (angular in radians per second).
    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // Centre of mass in the object's space. Automatic (volume-weighted centre of the
    // colliders) until set; an explicit one stays while children come and go.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    bool hasExplicitCenterOfMass() const { return explicitCenterOfMass_; }
    Vector3 worldCenterOfMass() const;
    Vector3 inertiaTensor() const;  // diagonal, about the centre of mass

    // Pose of the body (its object's world pose).
    Vector3 position() const;
    Quaternion rotation() const;
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Push away from center, falling off linearly to 0 at radius (radius 0: no falloff).
    // The direction is taken from center lowered by upwardsModifier. Applied at the centre
    // of mass, so it does not spin the body.
    void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void SetIgnoreGroup(uint64_t group);  // 0 returns to the default group
    uint64_t ignoreGroup() const { return ignoreGroup_; }
    uint64_t collisionGroup() const;  // the group in effect

    // Number of colliders in this body's compound (after the world caught up).
    int colliderCount() const;

    void Inspect(Inspector& out) const override;
    std::string TypeName() const override { return "Rigidbody"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;

private:
    friend class PhysicsWorld;
    physics_detail::BodyRecord* Body() const;  // creates the Bullet body if due
    void ApplyForceNow(Vector3 force, ForceMode mode);
    void ApplyTorqueNow(Vector3 torque, ForceMode mode);

    physics_detail::BodyRecord* record_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    uint32_t constraints_ = 0;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool explicitCenterOfMass_ = false;
    Vector3 centerOfMass_{0};
    Vector3 velocity_{0};  // kept while no Bullet body exists
    Vector3 angularVelocity_{0};
    uint64_t ignoreGroup_ = 0;
};

}  // namespace engine
