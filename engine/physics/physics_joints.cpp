// Bullet constraints behind the joints: made against the bodies' centres of mass, made again
// whenever a body or joint changed, dropped when broken or when a body goes.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_records.h"
#include "engine/physics/hinge_joint.h"

namespace engine {
using namespace physics_detail;

namespace {

// The bodies a joint ties.
struct JointEnds {
    BodyRecord* a = nullptr;  // the joint's own body
    BodyRecord* b = nullptr;  // the connected body; null when tied to the world
};

bool InWorld(const BodyRecord* b) {
    return b && b->object && b->inWorld;
}

// Both ends in the world and one moved by the solver, or nothing for the joint to hold.
std::optional<JointEnds> FindEnds(const PhysicsWorld::Impl& impl, Rigidbody* own, Rigidbody* other) {
    JointEnds ends;
    ends.a = impl.BodyOf(own);
    if (!InWorld(ends.a)) return std::nullopt;
    if (other) {
        if (!other->isActiveAndEnabled()) return std::nullopt;
        ends.b = impl.BodyOf(other);
        if (!InWorld(ends.b) || ends.b == ends.a) return std::nullopt;
    }
    if (!ends.a->dynamic && !(ends.b && ends.b->dynamic))
        return std::nullopt;  // nothing for the solver to move
    return ends;
}

// The anchor frame in the joint's object and in the connected object (or the world), as they stand now.
void CaptureFrames(JointRecord& j, const Joint& joint, const Rigidbody& own, Rigidbody* other) {
    const Transform& ta = own.gameObject()->transform();
    Vector3 axis = joint.axis();
    axis = glm::dot(axis, axis) > 1e-12f ? glm::normalize(axis) : Vector3(1, 0, 0);
    Quaternion basis = math::FromToRotation(Vector3(0, 0, 1), axis);
    Vector3 anchorLocal = math::Inverse(ta.rotation()) * (ta.TransformPoint(joint.anchor()) - ta.position());
    j.frameA = MakeTransform(anchorLocal, basis);
    btTransform worldFrame = MakeTransform(ta.position(), ta.rotation()) * j.frameA;
    if (other) {
        const Transform& tb = other->gameObject()->transform();
        j.frameB = MakeTransform(tb.position(), tb.rotation()).inverse() * worldFrame;
    } else {
        j.frameB = worldFrame;
    }
    j.framesValid = true;
    j.framesBody = other;
}

// A hinge with its limits and motor, or a fixed constraint, between frames relative to the centres of mass.
std::unique_ptr<btTypedConstraint> MakeConstraint(const JointRecord& j, const JointEnds& ends) {
    btTransform inA = btTransform(btQuaternion::getIdentity(), ToBt(-ends.a->com)) * j.frameA;
    btTransform inB =
        ends.b ? btTransform(btQuaternion::getIdentity(), ToBt(-ends.b->com)) * j.frameB : j.frameB;
    btRigidBody& rbB = ends.b ? *ends.b->rigid() : btTypedConstraint::getFixedBody();
    auto* hinge = dynamic_cast<HingeJoint*>(j.joint);
    if (!hinge) return std::make_unique<btFixedConstraint>(*ends.a->rigid(), rbB, inA, inB);
    auto h = std::make_unique<btHingeConstraint>(*ends.a->rigid(), rbB, inA, inB, false);
    if (hinge->useLimits())
        h->setLimit(hinge->limits().min * math::Deg2Rad, hinge->limits().max * math::Deg2Rad);
    if (hinge->useMotor())
        h->enableAngularMotor(true, hinge->motor().targetVelocity * math::Deg2Rad,
                              hinge->motor().force * Time::fixedDeltaTime);
    return h;
}

}  // namespace

void PhysicsWorld::Impl::RebuildConstraints() {
    if (!jointsDirty) return;
    jointsDirty = false;
    for (auto& j : joints) BuildConstraint(*j);
}

void PhysicsWorld::Impl::BuildConstraint(JointRecord& j) {
    DropConstraint(j);
    Joint& joint = *j.joint;
    if (!joint.isActiveAndEnabled() || joint.broken()) return;
    Rigidbody* own = RegisteredBody(joint.gameObject());
    Rigidbody* other = joint.connectedBody();
    if (joint.connectedSet_ && !other) return;  // its body is gone
    const std::optional<JointEnds> ends = FindEnds(*this, own, other);
    if (!ends) return;
    if (!j.framesValid || j.framesBody != other) CaptureFrames(j, joint, *own, other);
    j.constraint = MakeConstraint(j, *ends);
    if (std::isfinite(joint.breakForce()))
        j.constraint->setBreakingImpulseThreshold(std::max(joint.breakForce(), 0.0f) * Time::fixedDeltaTime);
    world.addConstraint(j.constraint.get(), true);
    j.a = ends->a;
    j.b = ends->b;
    j.a->rigid()->activate();
    if (j.b) j.b->rigid()->activate();
}

void PhysicsWorld::Impl::DropConstraint(JointRecord& j) {
    if (j.constraint) {
        world.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::DropConstraintsOf(const BodyRecord& b) {
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) DropConstraint(*j);
}

void PhysicsWorld::Impl::CollectBrokenJoints() {
    // Their components are destroyed after the contact hooks of this step.
    for (auto& j : joints)
        if (j->constraint && !j->constraint->isEnabled()) {
            DropConstraint(*j);
            brokenJoints.push_back(j->joint);
        }
}

// --- the joints' side of the world ------------------------------------------------------

void PhysicsWorld::AddJoint(Joint* j) {
    if (j->record_) return;
    auto rec = std::make_unique<JointRecord>();
    rec->joint = j;
    j->record_ = rec.get();
    impl_->joints.push_back(std::move(rec));
    impl_->jointsDirty = true;
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    JointRecord* rec = j->record_;
    if (!rec) return;
    impl_->DropConstraint(*rec);
    std::erase(impl_->brokenJoints, j);
    j->record_ = nullptr;
    std::erase_if(impl_->joints, [rec](auto& p) { return p.get() == rec; });
}

void PhysicsWorld::MarkJointDirty(Joint* j, bool reconnect) {
    if (!j->record_) return;
    if (reconnect) j->record_->framesValid = false;
    impl_->jointsDirty = true;
}

}  // namespace engine
