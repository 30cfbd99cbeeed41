// Bullet's world and the collision objects in it: bodies, standalone scenery and triggers,
// the pair filter and the material callback.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_records.h"

namespace engine {
using namespace physics_detail;

namespace {

// Bodies slower than this (m/s, rad/s) for two seconds fall asleep.
constexpr float SleepLinear = 0.15f;
constexpr float SleepAngular = 0.15f;
// Bullet's own friction of a body; the contact's comes from the colliders' materials.
constexpr float BodyFriction = 0.6f;

// A compound's part carries its record in the shape's user pointer. A shape without one is traced
// through its object, but not for a body: child 0 there need not be the part that was hit.
ColliderRecord* ShapeRecord(const btCollisionObjectWrapper* w) {
    if (auto* r = static_cast<ColliderRecord*>(w->getCollisionShape()->getUserPointer())) return r;
    PhysObject* o = RecordOf(w->getCollisionObject());
    return o && o->kind != ObjectKind::Body ? ChildOf(o, 0) : nullptr;  // a mesh's triangle
}

// Layer filter between two parts of compound shapes, or a part and a standalone shape.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderRecord*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderRecord*>(s1->getUserPointer());
    // Shapes without a record, or from different worlds, are let through, as there is no common
    // layer table to ask.
    if (!a || !b || a->world != b->world) return true;
    return a->world->LayersCollide(a->layer, b->layer);
}

// Friction and bounciness of the two touching colliders, averaged.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    ColliderRecord* a = ShapeRecord(w0);
    ColliderRecord* b = ShapeRecord(w1);
    // Without both records, the values Bullet combined itself stay in the point.
    if (!a || !b) return true;
    const PhysicMaterial& m0 = a->collider->material();
    const PhysicMaterial& m1 = b->collider->material();
    // 0.4 against 0.8 gives 0.6, where Bullet's default product would give 0.32.
    cp.m_combinedFriction = (m0.dynamicFriction + m1.dynamicFriction) * 0.5f;
    cp.m_combinedRestitution = (m0.bounciness + m1.bounciness) * 0.5f;
    cp.m_combinedRollingFriction = (m0.rollingFriction + m1.rollingFriction) * 0.5f;
    return true;
}

// Decides which objects may form a broadphase pair. Layers are left to ChildPairAllowed, since the
// parts of one compound can lie on different layers.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        PhysObject* a = RecordOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        PhysObject* b = RecordOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->empty || b->empty) return false;
        // Group 0 means no group; objects sharing any other group never pair.
        if (a->group != 0 && a->group == b->group) return false;
        if (a->kind == ObjectKind::Trigger && b->kind == ObjectKind::Trigger) return false;
        if (!a->dynamic && !b->dynamic) {
            // Without a moving body only a trigger meeting a kinematic body counts.
            return (a->kind == ObjectKind::Trigger && b->kind == ObjectKind::Body) ||
                   (b->kind == ObjectKind::Trigger && a->kind == ObjectKind::Body);
        }
        return true;
    }
};

// Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. Drag 1 at dt 0.02 gives 1 - 1.02^-50, about 0.63,
// and a step then scales velocity by 1 / 1.02. The early return also keeps a zero dt out of the
// division.
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Drag as game engines usually define it divides velocity by (1 + drag * dt) per step; Bullet multiplies
    // by (1 - d)^dt.
    float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
    return std::clamp(d, 0.0f, 1.0f);
}

// Kinematic or dynamic, and no contact response while the body has no colliders.
void ApplyMotionKind(btRigidBody& body, const BodyRecord& b, bool kinematic) {
    // Starts from the flags the body has and clears those decided here, so nothing lingers from an
    // earlier state. The static flag is among them because Bullet sets it itself on a body given
    // zero mass.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
}

// Mass and inertia; a kinematic body has none and never sleeps.
void ApplyMass(btRigidBody& body, const BodyRecord& b, bool kinematic) {
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Forced, because plain setActivationState does not change a body that is in
        // DISABLE_DEACTIVATION; the way back to ACTIVE_TAG below needs it for that reason.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        float m = b.rb->mass();
        // Inertia is kept per unit mass, so a new mass needs no new shape: 0.1 m^2 at 5 kg gives
        // 0.5 kg m^2.
        body.setMassProps(m, ToBt(b.inertiaPerMass * m));
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // Turns the local inertia into world axes with the body's present rotation; RebuildBody
    // therefore places the body before applying settings.
    body.updateInertiaTensor();
}

// Drag, frozen axes, gravity and sleeping.
void ApplyMotionLimits(btRigidBody& body, const Rigidbody& rb, Vector3 gravity) {
    body.setDamping(DampingFor(rb.drag(), Time::fixedDeltaTime),
                    DampingFor(rb.angularDrag(), Time::fixedDeltaTime));
    uint32_t c = rb.constraints();
    // A factor of 0 blocks motion along that world axis. Likewise below, freezing rotation about X
    // and Z leaves (0, 1, 0), a body that turns only about Y.
    body.setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    // setFlags replaces the whole set of rigid body flags, so any further flag has to be added
    // here.
    body.setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Bullet stores gravity as a force, using the mass the body has at this moment, so ApplyMass
    // must have run first.
    body.setGravity(rb.useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    body.setSleepingThresholds(SleepLinear, SleepAngular);
    body.setFriction(BodyFriction);
}

// A standalone object's collision flags: a trigger is a kinematic object without response.
void SetStandaloneFlags(btCollisionObject& object, ObjectKind kind) {
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kind == ObjectKind::Trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet skips a pair when neither object is active. A trigger that stays awake goes on
        // meeting a body that has fallen asleep inside it.
        object.setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    object.setCollisionFlags(flags);
}

}  // namespace

namespace physics_detail {

Rigidbody* RegisteredBody(GameObject* o) {
    // Most objects have no body: the object's remembered lookup answers them without a cast.
    Rigidbody* first = o->GetComponent<Rigidbody>();
    if (!first) return nullptr;
    if (first->isActiveAndEnabled()) return first;
    // Reached only when the first body is disabled: another one on the same object may still be in
    // use.
    for (auto& c : o->components())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get());
            rb && rb->isActiveAndEnabled() && !rb->IsPendingDestroy())
            return rb;
    return nullptr;
}

}  // namespace physics_detail

PhysicsWorld::Impl::Impl() {
    filter = std::make_unique<PairFilter>();
    // Bullet keeps only the raw pointer; the filter member owns the object and must live as long
    // as the world uses it.
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    world.setGravity(ToBt(gravity));
    layerCollides.fill(~0u);
    // These three hooks are global to Bullet and shared by every world, so the functions find
    // their world and materials through the records, not through this Impl.
    gContactAddedCallback = CombineMaterials;
    gCompoundChildShapePairCallback = ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
}

// Constraints go first because they refer to the bodies. The components' record pointers are
// cleared last, so a component that outlives the world finds no record instead of a freed one.
PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) DropConstraint(*j);
    for (auto& b : bodies) RemoveFromWorld(*b);
    for (auto& c : colliders)
        if (c->own) RemoveFromWorld(*c->own);
    for (auto& c : colliders) c->collider->record_ = nullptr;
    for (auto& b : bodies) b->rb->record_ = nullptr;
    for (auto& j : joints) j->joint->record_ = nullptr;
}

BodyRecord* PhysicsWorld::Impl::BodyOf(const Rigidbody* rb) const {
    return rb ? rb->record_ : nullptr;
}

void PhysicsWorld::Impl::AddToWorld(PhysObject& o) {
    if (o.inWorld || !o.object) return;
    if (o.kind == ObjectKind::Body) {
        auto& b = static_cast<BodyRecord&>(o);
        // Group and mask are the same for everything; PairFilter makes the choice.
        world.addRigidBody(b.rigid(), 1, -1);
        // addRigidBody may overwrite the body's gravity with the world's, so it is set again after
        // adding.
        b.rigid()->setGravity(b.rb->useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    } else {
        world.addCollisionObject(o.object.get(), 1, -1);
    }
    o.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysObject& o) {
    if (!o.inWorld || !o.object) return;
    if (o.kind == ObjectKind::Body)
        world.removeRigidBody(static_cast<BodyRecord&>(o).rigid());
    else
        world.removeCollisionObject(o.object.get());
    o.inWorld = false;
}

// Bullet asks the filter when a pair forms, not again while it lasts. Taking the object out and
// back in drops its pairs, so a changed group, dynamic or empty takes effect.
void PhysicsWorld::Impl::RefreshPairs(PhysObject& o) {
    if (!o.inWorld) return;
    RemoveFromWorld(o);
    AddToWorld(o);
}

// The order matters: mass before gravity. The dynamic flag set here is read by PairFilter and by
// the joints' FindEnds, while pairs that already exist keep their old answer until RefreshPairs or
// a re-add.
void PhysicsWorld::Impl::ApplyBodySettings(BodyRecord& b) {
    btRigidBody& body = *b.rigid();
    const bool kinematic = b.rb->isKinematic();
    ApplyMotionKind(body, b, kinematic);
    ApplyMass(body, b, kinematic);
    ApplyMotionLimits(body, *b.rb, gravity);
    b.dynamic = !kinematic;
    b.settingsDirty = false;
}

void PhysicsWorld::Impl::PlaceStandalone(ColliderRecord& c) {
    if (!c.own || !c.own->object) return;
    const Transform& t = c.collider->gameObject()->transform();
    c.own->object->setWorldTransform(MakeTransform(ColliderWorldCenter(*c.collider), t.rotation()));
    // Refreshes the broadphase box after a move; an object not yet in the world gets its box when
    // it is added.
    if (c.own->inWorld) world.updateSingleAabb(c.own->object.get());
}

// Out of the world before it is freed, since Bullet holds a raw pointer to it. The collider's
// object pointer is cleared along with it.
void PhysicsWorld::Impl::DropStandalone(ColliderRecord& c) {
    if (!c.own) return;
    RemoveFromWorld(*c.own);
    c.own.reset();
    c.object = nullptr;
}

void PhysicsWorld::Impl::MakeStandalone(ColliderRecord& c, ObjectKind kind, uint64_t group,
                                        BodyRecord* follow) {
    // The old object goes before BuildShape may replace the shape it points to.
    DropStandalone(c);
    if (c.shapeDirty || !c.shape) BuildShape(c);
    // A collider without a shape, such as an empty mesh, ends up with no object at all.
    if (!c.shape) return;
    auto o = std::make_unique<PhysObject>();
    o->kind = kind;
    o->world = this;
    o->group = group;
    o->follow = follow;
    o->children = {&c};
    o->object = std::make_unique<btCollisionObject>();
    // The shape is borrowed; the collider's record owns it and must keep it while the object
    // exists.
    o->object->setCollisionShape(c.shape.get());
    o->object->setUserPointer(o.get());
    SetStandaloneFlags(*o->object, kind);
    const PhysicMaterial& m = c.collider->material();
    o->object->setFriction(m.dynamicFriction);
    o->object->setRestitution(m.bounciness);
    c.own = std::move(o);
    c.object = c.own.get();
    c.childIndex = 0;
    // Placed before it is added, so its first broadphase box is already at the right spot.
    PlaceStandalone(c);
    AddToWorld(*c.own);
}

// Queues no Exit for the pairs it removes; if the collider is found touching again, that counts as
// a new Enter. The remaining pairs keep their key order.
void PhysicsWorld::Impl::DropPairsOf(const ColliderRecord* c) {
    std::erase_if(pairs, [c](const TouchingPair& p) { return p.key.a == c || p.key.b == c; });
}

}  // namespace engine
