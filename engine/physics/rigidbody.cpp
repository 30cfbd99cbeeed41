/*
 * Keeps a body's settings in plain fields and drives its Bullet body through a record that
 * PhysicsWorld owns. Enabling registers the record; disabling or destroying drops it. Setters
 * store the value first and then flag the record, so they also work before the component is
 * enabled. Calls that need the real body go through Body(), which brings the structure up to date
 * and may still return null. Velocities are read from Bullet while a body exists and from the
 * saved fields otherwise.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_records.h"
#include "engine/physics/physics_world.h"

namespace engine {
using namespace physics_detail;

Rigidbody::~Rigidbody() {
    // RemoveBody returns at once when record_ is null, so this is harmless after OnDisable or
    // OnDestroy has already run.
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    // Set on the first enable and kept through later disables; a null world_ means the component
    // was never enabled.
    if (!world_) world_ = &PhysicsWorld::Of(*gameObject()->world());
    world_->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnTransformParentChanged() {
    // A new parent can change the default collision group, and new children can change the
    // compound, so both hooks ask for the structure to be worked out again.
    if (world_) world_->MarkStructureDirty();
}

void Rigidbody::OnTransformChildrenChanged() {
    if (world_) world_->MarkStructureDirty();
}

BodyRecord* Rigidbody::Body() const {
    if (!world_ || !record_) return nullptr;
    world_->SyncStructure();
    // record_ is read again after the sync, and the result is null if the sync left it without a
    // Bullet object. Callers must check for that.
    return record_ && record_->object ? record_ : nullptr;
}

void Rigidbody::SetMass(float value) {
    // NaN and infinity keep the old mass, while zero and negatives become 1e-7, so mass_ stays
    // positive and finite.
    mass_ = std::isfinite(value) ? std::max(value, 1e-7f) : mass_;
    if (world_) world_->BodyChanged(this);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (world_) world_->BodyChanged(this);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    if (world_) world_->BodyChanged(this);
}

void Rigidbody::SetDrag(float value) {
    // Negative damping would speed the body up instead of slowing it.
    drag_ = std::max(value, 0.0f);
    if (world_) world_->BodyChanged(this);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
    if (world_) world_->BodyChanged(this);
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    // No BodyChanged is needed, because WriteBackPoses reads the cap afresh after each step.
    maxAngularVelocity_ = std::max(value, 0.0f);
}

void Rigidbody::SetConstraints(uint32_t flags) {
    constraints_ = flags;
    if (world_) world_->BodyChanged(this);
}

Vector3 Rigidbody::velocity() const {
    // Reads without syncing, so a body not yet built answers with the value last set or saved by
    // RemoveBody.
    if (record_ && record_->object) return FromBt(record_->rigid()->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(Vector3 value) {
    // Stored first, so the value survives when there is no Bullet body to take it.
    velocity_ = value;
    if (BodyRecord* b = Body()) {
        b->rigid()->setLinearVelocity(ToBt(value));
        // Setting a velocity does not wake a Bullet body, and a sleeping one would not move.
        if (b->dynamic) b->rigid()->activate();
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (record_ && record_->object) return FromBt(record_->rigid()->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    angularVelocity_ = value;
    if (BodyRecord* b = Body()) {
        b->rigid()->setAngularVelocity(ToBt(value));
        if (b->dynamic) b->rigid()->activate();
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // The spin adds its cross product with the arm from the centre of mass: spin (0, 2, 0) and arm
    // (3, 0, 0) add (0, 0, -6).
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::centerOfMass() const {
    if (BodyRecord* b = Body()) return b->com;
    return explicitCenterOfMass_ ? centerOfMass_ : Vector3(0);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    centerOfMass_ = local;
    explicitCenterOfMass_ = true;
    if (record_) {
        // Bullet places a body's origin at its centre of mass, so a new centre needs a rebuild
        // rather than a settings update.
        record_->rebuild = true;
        // world_ needs no check: record_ is set by AddBody, which OnEnable calls after setting
        // world_.
        world_->MarkStructureDirty();
    }
}

void Rigidbody::ResetCenterOfMass() {
    explicitCenterOfMass_ = false;
    if (record_) {
        record_->rebuild = true;
        world_->MarkStructureDirty();
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = gameObject()->transform();
    // Only rotation and position are applied to the local centre, not the object's scale.
    return t.position() + t.rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const {
    // Scaled by the current mass_, so a new mass shows here at once.
    if (BodyRecord* b = Body()) return b->inertiaPerMass * mass_;
    return Vector3(0.1f * mass_);
}

Vector3 Rigidbody::position() const {
    return gameObject()->transform().position();
}
Quaternion Rigidbody::rotation() const {
    return gameObject()->transform().rotation();
}

void Rigidbody::MovePosition(Vector3 p) {
    BodyRecord* b = Body();
    if (b && !b->dynamic) {
        // The first request since the last step fills the other half of the target from the
        // current pose. A MoveRotation that follows replaces only the rotation, so both calls
        // combine into one move.
        if (!b->hasMoveTarget) b->moveRot = rotation();
        b->hasMoveTarget = true;
        b->movePos = p;
        return;
    }
    // A dynamic body, or one without a Bullet object, has its transform moved at once.
    gameObject()->transform().SetPosition(p);
}

void Rigidbody::MoveRotation(Quaternion q) {
    BodyRecord* b = Body();
    if (b && !b->dynamic) {
        if (!b->hasMoveTarget) b->movePos = position();
        b->hasMoveTarget = true;
        b->moveRot = math::Normalize(q);
        return;
    }
    gameObject()->transform().SetRotation(q);
}

void Rigidbody::ApplyForceNow(Vector3 force, ForceMode mode) {
    BodyRecord* b = Body();
    // Kinematic bodies ignore forces, as do components without a Bullet body.
    if (!b || !b->dynamic) return;
    btRigidBody* body = b->rigid();
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass cancels Bullet's division by it: an acceleration of 3 on mass 2
            // becomes a force of 6.
            body->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Bullet's force and impulse calls apply the linear factor themselves; a direct
            // velocity write must do so here, or frozen axes would move.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    body->activate();
}

void Rigidbody::ApplyTorqueNow(Vector3 torque, ForceMode mode) {
    BodyRecord* b = Body();
    if (!b || !b->dynamic) return;
    btRigidBody* body = b->rigid();
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // Turn the wanted angular acceleration into the torque that gives it.
            const btMatrix3x3& r = body->getWorldTransform().getBasis();
            // The inertia is diagonal only in the body's own axes, so the vector is turned into
            // them, scaled per axis and turned back. A local acceleration of (0, 3, 0) with
            // inertia (1, 2, 4) needs a torque of (0, 6, 0).
            btVector3 local = r.transpose() * t;
            btVector3 inertia = ToBt(b->inertiaPerMass * mass_);
            body->applyTorque(r * (local * inertia));
            break;
        }
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    ApplyForceNow(force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // The vector is in the object's axes, while ApplyForceNow works in world axes.
    ApplyForceNow(gameObject()->transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    ApplyTorqueNow(torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    ApplyTorqueNow(gameObject()->transform().TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    BodyRecord* b = Body();
    if (!b || !b->dynamic) return;
    btRigidBody* body = b->rigid();
    // Bullet wants the arm from the centre of mass, not a world point; a force off the centre also
    // spins the body.
    btVector3 rel = ToBt(position) - body->getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // As an impulse scaled by mass, this changes the centre's velocity by f and still adds
            // spin from the arm.
            body->applyImpulse(f * mass_, rel);
            break;
    }
    body->activate();
}

void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) return;
    Vector3 com = worldCenterOfMass();
    float distance = glm::length(com - center);
    float scale = 1;
    if (radius > 0) {
        if (distance >= radius) return;
        // At distance 4 with radius 10 the scale is 0.6, so a force of 100 pushes with 60. A
        // radius of 0 or less skips this and keeps full strength.
        scale = 1 - distance / radius;
    }
    // Only the direction uses the lowered point; the falloff above uses the real center. A body 3
    // to the side with a modifier of 4 is pushed along (0.6, 0.8, 0).
    Vector3 from = center - Vector3(0, upwardsModifier, 0);
    Vector3 dir = com - from;
    float len = glm::length(dir);
    // With the two points together there is no direction to normalize, so the push goes straight
    // up.
    dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
    ApplyForceNow(dir * (force * scale), mode);
}

bool Rigidbody::IsSleeping() const {
    BodyRecord* b = Body();
    return b && b->dynamic && b->rigid()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    BodyRecord* b = Body();
    if (!b || !b->dynamic) return;
    // Velocities are cleared first, so a later wake does not resume the old motion.
    b->rigid()->setLinearVelocity(btVector3(0, 0, 0));
    b->rigid()->setAngularVelocity(btVector3(0, 0, 0));
    b->rigid()->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (BodyRecord* b = Body(); b && b->dynamic) b->rigid()->activate(true);
}

void Rigidbody::SetIgnoreGroup(uint64_t group) {
    ignoreGroup_ = group;
    // Bodies below may inherit this group, so the whole structure is marked and not just this
    // record.
    if (world_) world_->MarkStructureDirty();
}

uint64_t Rigidbody::collisionGroup() const {
    BodyRecord* b = Body();
    return b ? b->group : 0;
}

int Rigidbody::colliderCount() const {
    BodyRecord* b = Body();
    return b ? static_cast<int>(b->children.size()) : 0;
}

void Rigidbody::Inspect(Inspector& out) const {
    out.Field("mass", mass_);
    out.Field("isKinematic", isKinematic_);
    // These getters do not sync, so inspecting a body leaves the physics unchanged.
    out.Field("velocity", velocity());
    out.Field("angularVelocity", angularVelocity());
}

}  // namespace engine
