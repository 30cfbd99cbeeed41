// A body's compound shape, centre of mass and inertia, gathered from its child colliders,
// and the Bullet body that carries them.
#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_records.h"

namespace engine {
using namespace physics_detail;

namespace {

constexpr float EmptyBodyRadius = 0.05f;     // m: stand-in shape of a body without colliders
constexpr float EmptyInertiaPerMass = 0.1f;  // m^2
constexpr float MinInertiaPerMass = 1e-6f;   // m^2: keeps every axis turnable

// One child collider in the body object's frame, weighted by its volume.
struct Part {
    Vector3 pos;
    Quaternion rot;
    float weight;
};

// Shape, centre of mass and inertia per unit mass, in the body object's frame.
struct CompoundLayout {
    std::unique_ptr<btCollisionShape> shape;
    Vector3 com{0};
    Vector3 inertiaPerMass{EmptyInertiaPerMass};
    bool empty = true;
};

// Shapes for the children that need one; a child left without a shape (an empty mesh) drops out.
void BuildChildShapes(std::vector<ColliderRecord*>& children) {
    for (ColliderRecord* c : children)
        if (c->shapeDirty || !c->shape) BuildShape(*c);
    std::erase_if(children, [](ColliderRecord* c) { return !c->shape; });
}

// Each child's placement relative to the object and its weight; equal weights when none has volume.
std::vector<Part> MeasureParts(const std::vector<ColliderRecord*>& children, Vector3 objPos,
                               Quaternion objRot, float& total) {
    const Quaternion inv = math::Inverse(objRot);
    std::vector<Part> parts;
    parts.reserve(children.size());
    total = 0;
    for (ColliderRecord* c : children) {
        const Transform& ct = c->collider->gameObject()->transform();
        Part p{inv * (ColliderWorldCenter(*c->collider) - objPos), math::Normalize(inv * ct.rotation()),
               std::max(c->collider->Volume(), 0.0f)};
        total += p.weight;
        parts.push_back(p);
    }
    if (total <= 0) {
        for (auto& p : parts) p.weight = 1;
        total = static_cast<float>(parts.size());
    }
    return parts;
}

// The explicit centre when the body has one, else the weighted centre of the parts.
Vector3 CenterOfMass(const std::vector<Part>& parts, float total, std::optional<Vector3> explicitCom) {
    if (explicitCom) return *explicitCom;
    Vector3 com(0);
    for (auto& p : parts) com += p.pos * (p.weight / total);
    return com;
}

// Adds one part's inertia about com: its own, turned into the object's frame, then the parallel-axis shift.
void AddPartInertia(glm::mat3& inertia, const ColliderRecord& child, const Part& p, Vector3 com,
                    float share) {
    btVector3 unit;
    UnitInertiaAndVolume(child, unit);
    glm::mat3 r = glm::mat3_cast(p.rot);
    glm::mat3 local(0.0f);
    local[0][0] = unit.x();
    local[1][1] = unit.y();
    local[2][2] = unit.z();
    inertia += r * local * glm::transpose(r) * share;
    Vector3 d = p.pos - com;
    inertia += (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d)) * share;
}

// The compound of the children placed about their centre of mass; a small sphere for none.
CompoundLayout LayOutCompound(const std::vector<ColliderRecord*>& children, Vector3 objPos, Quaternion objRot,
                              std::optional<Vector3> explicitCom) {
    float total = 0;
    const std::vector<Part> parts = MeasureParts(children, objPos, objRot, total);
    CompoundLayout out;
    out.com = CenterOfMass(parts, total, explicitCom);
    if (children.empty()) {
        out.shape = std::make_unique<btSphereShape>(EmptyBodyRadius);
        return out;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
    glm::mat3 inertia(0.0f);
    for (size_t i = 0; i < children.size(); ++i) {
        const Part& p = parts[i];
        AddPartInertia(inertia, *children[i], p, out.com, p.weight / total);
        compound->addChildShape(MakeTransform(p.pos - out.com, p.rot), children[i]->shape.get());
    }
    out.inertiaPerMass =
        glm::max(Vector3(inertia[0][0], inertia[1][1], inertia[2][2]), Vector3(MinInertiaPerMass));
    out.shape = std::move(compound);
    out.empty = false;
    return out;
}

// The children now are the compound's parts, in its order.
void AdoptChildren(BodyRecord& b, std::vector<ColliderRecord*> children) {
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->object = &b;
        children[i]->childIndex = static_cast<int>(i);
    }
    b.children = std::move(children);
}

// A first Bullet body for the record, moving as the component was told while it had none.
std::unique_ptr<btRigidBody> NewRigidBody(BodyRecord& b, btCollisionShape& shape, Vector3 velocity,
                                          Vector3 angularVelocity) {
    const float mass = b.rb->mass();
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, ToBt(b.inertiaPerMass * mass));
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(static_cast<PhysObject*>(&b));
    body->setLinearVelocity(ToBt(velocity));
    body->setAngularVelocity(ToBt(angularVelocity));
    return body;
}

// A new shape for a living body whose centre of mass moved by comShift (world axes).
void ExchangeShape(btRigidBody& body, btCollisionShape& shape, Vector3 comShift) {
    // Keep the motion of the object's points: the velocity is re-expressed at the new centre.
    btVector3 w = body.getAngularVelocity();
    body.setLinearVelocity(body.getLinearVelocity() + w.cross(ToBt(comShift)));
    body.setCollisionShape(&shape);
}

// The Bullet body at the object's pose, its centre of mass offset by com.
void PlaceBody(BodyRecord& b, Vector3 objPos, Quaternion objRot) {
    btTransform pose = MakeTransform(objPos + objRot * b.com, objRot);
    b.rigid()->setWorldTransform(pose);
    b.rigid()->setInterpolationWorldTransform(pose);
    b.cachedPos = objPos;
    b.cachedRot = objRot;
}

}  // namespace

void PhysicsWorld::Impl::RebuildBody(BodyRecord& b, std::vector<ColliderRecord*> children) {
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.gameObject()->transform();
    const Vector3 objPos = t.position();
    const Quaternion objRot = t.rotation();
    RemoveFromWorld(b);

    BuildChildShapes(children);
    const std::optional<Vector3> explicitCom =
        rb.hasExplicitCenterOfMass() ? std::optional<Vector3>(rb.centerOfMass_) : std::nullopt;
    CompoundLayout layout = LayOutCompound(children, objPos, objRot, explicitCom);
    b.inertiaPerMass = layout.inertiaPerMass;
    b.empty = layout.empty;
    AdoptChildren(b, std::move(children));

    if (!b.object)
        b.object = NewRigidBody(b, *layout.shape, rb.velocity_, rb.angularVelocity_);
    else
        ExchangeShape(*b.rigid(), *layout.shape, objRot * (layout.com - b.com));
    b.shape = std::move(layout.shape);
    b.com = layout.com;
    PlaceBody(b, objPos, objRot);
    ApplyBodySettings(b);
    AddToWorld(b);
    b.rebuild = false;
    jointsDirty = true;
}

}  // namespace engine
