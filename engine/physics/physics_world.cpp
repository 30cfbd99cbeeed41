#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_records.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"

namespace engine {
using namespace physics_detail;

namespace {

// Bodies slower than this (m/s, rad/s) for two seconds fall asleep.
constexpr float SleepLinear = 0.15f;
constexpr float SleepAngular = 0.15f;

ColliderRecord* ShapeRecord(const btCollisionObjectWrapper* w) {
    if (auto* r = static_cast<ColliderRecord*>(w->getCollisionShape()->getUserPointer())) return r;
    PhysObject* o = RecordOf(w->getCollisionObject());
    return o && o->kind != ObjectKind::Body ? ChildOf(o, 0) : nullptr;  // a mesh's triangle
}

// Layer filter between two parts of compound shapes, or a part and a standalone shape.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderRecord*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderRecord*>(s1->getUserPointer());
    if (!a || !b || a->world != b->world) return true;
    return a->world->LayersCollide(a->layer, b->layer);
}

// Friction and bounciness of the two touching colliders, averaged.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    ColliderRecord* a = ShapeRecord(w0);
    ColliderRecord* b = ShapeRecord(w1);
    if (!a || !b) return true;
    const PhysicMaterial& m0 = a->collider->material();
    const PhysicMaterial& m1 = b->collider->material();
    cp.m_combinedFriction = (m0.dynamicFriction + m1.dynamicFriction) * 0.5f;
    cp.m_combinedRestitution = (m0.bounciness + m1.bounciness) * 0.5f;
    cp.m_combinedRollingFriction = (m0.rollingFriction + m1.rollingFriction) * 0.5f;
    return true;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        PhysObject* a = RecordOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        PhysObject* b = RecordOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->empty || b->empty) return false;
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

Rigidbody* RegisteredBody(GameObject* o) {
    for (auto& c : o->components())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled() && !rb->IsPendingDestroy())
            return rb;
    return nullptr;
}

Rigidbody* NearestBody(GameObject* o) {
    for (Transform* t = &o->transform(); t; t = t->parent())
        if (Rigidbody* rb = RegisteredBody(t->gameObject())) return rb;
    return nullptr;
}

// Sum of the placement stamps from the collider's object up to (not including) stop.
uint64_t ChainStamp(const Collider& c, const GameObject* stop) {
    uint64_t sum = 0;
    for (const Transform* t = &c.gameObject()->transform(); t && t->gameObject() != stop; t = t->parent())
        sum += t->changeStamp();
    return sum;
}

float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Drag as game engines usually define it divides velocity by (1 + drag * dt) per step; Bullet multiplies by (1 - d)^dt.
    float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
    return std::clamp(d, 0.0f, 1.0f);
}

}  // namespace

// --- Impl ------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    filter = std::make_unique<PairFilter>();
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    world.setGravity(ToBt(gravity));
    layerCollides.fill(~0u);
    gContactAddedCallback = CombineMaterials;
    gCompoundChildShapePairCallback = ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) DropConstraint(*j);
    for (auto& b : bodies) RemoveFromWorld(*b);
    for (auto& c : colliders)
        if (c->own) RemoveFromWorld(*c->own);
    for (auto& c : colliders) c->collider->record_ = nullptr;
    for (auto& b : bodies) b->rb->record_ = nullptr;
    for (auto& j : joints) j->joint->record_ = nullptr;
}

BodyRecord* PhysicsWorld::Impl::BodyOf(const Rigidbody* rb) const { return rb ? rb->record_ : nullptr; }

void PhysicsWorld::Impl::AddToWorld(PhysObject& o) {
    if (o.inWorld || !o.object) return;
    if (o.kind == ObjectKind::Body) {
        auto& b = static_cast<BodyRecord&>(o);
        world.addRigidBody(b.rigid(), 1, -1);
        b.rigid()->setGravity(b.rb->useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    } else {
        world.addCollisionObject(o.object.get(), 1, -1);
    }
    o.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysObject& o) {
    if (!o.inWorld || !o.object) return;
    if (o.kind == ObjectKind::Body) world.removeRigidBody(static_cast<BodyRecord&>(o).rigid());
    else world.removeCollisionObject(o.object.get());
    o.inWorld = false;
}

void PhysicsWorld::Impl::PlaceStandalone(ColliderRecord& c) {
    if (!c.own || !c.own->object) return;
    const Transform& t = c.collider->gameObject()->transform();
    c.own->object->setWorldTransform(MakeTransform(ColliderWorldCenter(*c.collider), t.rotation()));
    if (c.own->inWorld) world.updateSingleAabb(c.own->object.get());
}

void PhysicsWorld::Impl::DropStandalone(ColliderRecord& c) {
    if (!c.own) return;
    RemoveFromWorld(*c.own);
    c.own.reset();
    c.object = nullptr;
}

void PhysicsWorld::Impl::MakeStandalone(ColliderRecord& c, ObjectKind kind, uint64_t group, BodyRecord* follow) {
    DropStandalone(c);
    if (c.shapeDirty || !c.shape) BuildShape(c);
    if (!c.shape) return;
    auto o = std::make_unique<PhysObject>();
    o->kind = kind;
    o->world = this;
    o->group = group;
    o->follow = follow;
    o->children = {&c};
    o->object = std::make_unique<btCollisionObject>();
    o->object->setCollisionShape(c.shape.get());
    o->object->setUserPointer(o.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kind == ObjectKind::Trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
        o->object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    o->object->setCollisionFlags(flags);
    const PhysicMaterial& m = c.collider->material();
    o->object->setFriction(m.dynamicFriction);
    o->object->setRestitution(m.bounciness);
    c.own = std::move(o);
    c.object = c.own.get();
    c.childIndex = 0;
    PlaceStandalone(c);
    AddToWorld(*c.own);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyRecord& b) {
    btRigidBody* body = b.rigid();
    const Rigidbody& rb = *b.rb;
    const bool kinematic = rb.isKinematic();
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    if (kinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        float m = rb.mass();
        body->setMassProps(m, ToBt(b.inertiaPerMass * m));
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    body->updateInertiaTensor();
    body->setDamping(DampingFor(rb.drag(), Time::fixedDeltaTime), DampingFor(rb.angularDrag(), Time::fixedDeltaTime));
    uint32_t c = rb.constraints();
    body->setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body->setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    body->setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb.useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    body->setSleepingThresholds(SleepLinear, SleepAngular);
    body->setFriction(0.6f);
    b.dynamic = !kinematic;
    b.settingsDirty = false;
}

void PhysicsWorld::Impl::RebuildBody(BodyRecord& b, std::vector<ColliderRecord*> children) {
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.gameObject()->transform();
    const Vector3 objPos = t.position();
    const Quaternion objRot = t.rotation();
    const Quaternion inv = math::Inverse(objRot);
    RemoveFromWorld(b);

    for (ColliderRecord* c : children)
        if (c->shapeDirty || !c->shape) BuildShape(*c);
    std::erase_if(children, [](ColliderRecord* c) { return !c->shape; });

    struct Part {
        Vector3 pos;
        Quaternion rot;
        float weight;
    };
    std::vector<Part> parts;
    parts.reserve(children.size());
    float total = 0;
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
    Vector3 com(0);
    if (rb.hasExplicitCenterOfMass()) {
        com = rb.centerOfMass_;
    } else if (!parts.empty()) {
        for (auto& p : parts) com += p.pos * (p.weight / total);
    }

    std::unique_ptr<btCollisionShape> shape;
    if (children.empty()) {
        shape = std::make_unique<btSphereShape>(0.05f);
        b.inertiaPerMass = Vector3(0.1f);
        b.empty = true;
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
        glm::mat3 inertia(0.0f);
        for (size_t i = 0; i < children.size(); ++i) {
            const Part& p = parts[i];
            float f = p.weight / total;
            btVector3 unit;
            UnitInertiaAndVolume(*children[i], unit);
            glm::mat3 r = glm::mat3_cast(p.rot);
            glm::mat3 local(0.0f);
            local[0][0] = unit.x();
            local[1][1] = unit.y();
            local[2][2] = unit.z();
            inertia += r * local * glm::transpose(r) * f;
            Vector3 d = p.pos - com;
            inertia += (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d)) * f;
            compound->addChildShape(MakeTransform(p.pos - com, p.rot), children[i]->shape.get());
            children[i]->object = &b;
            children[i]->childIndex = static_cast<int>(i);
        }
        b.inertiaPerMass = glm::max(Vector3(inertia[0][0], inertia[1][1], inertia[2][2]), Vector3(1e-6f));
        shape = std::move(compound);
        b.empty = false;
    }
    b.children = std::move(children);

    const Vector3 oldCom = b.com;
    if (!b.object) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, shape.get(), ToBt(b.inertiaPerMass * rb.mass()));
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(static_cast<PhysObject*>(&b));
        body->setLinearVelocity(ToBt(rb.velocity_));
        body->setAngularVelocity(ToBt(rb.angularVelocity_));
        b.object = std::move(body);
    } else {
        btRigidBody* body = b.rigid();
        // Keep the motion of the object's points: the velocity is re-expressed at the new centre.
        btVector3 w = body->getAngularVelocity();
        btVector3 shift = ToBt(objRot * (com - oldCom));
        body->setLinearVelocity(body->getLinearVelocity() + w.cross(shift));
        body->setCollisionShape(shape.get());
    }
    b.shape = std::move(shape);
    b.com = com;
    btTransform pose = MakeTransform(objPos + objRot * com, objRot);
    b.rigid()->setWorldTransform(pose);
    b.rigid()->setInterpolationWorldTransform(pose);
    b.cachedPos = objPos;
    b.cachedRot = objRot;
    ApplyBodySettings(b);
    AddToWorld(b);
    b.rebuild = false;
    jointsDirty = true;
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) j->dirty = true;
}

void PhysicsWorld::Impl::DropConstraint(JointRecord& j) {
    if (j.constraint) {
        world.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::BuildConstraint(JointRecord& j) {
    DropConstraint(j);
    j.dirty = false;
    Joint& joint = *j.joint;
    if (!joint.isActiveAndEnabled() || joint.broken()) return;
    Rigidbody* own = RegisteredBody(joint.gameObject());
    BodyRecord* a = BodyOf(own);
    if (!a || !a->object || !a->inWorld) return;
    Rigidbody* other = joint.connectedBody();
    if (joint.connectedSet_ && !other) return;  // its body is gone
    BodyRecord* b = nullptr;
    if (other) {
        if (!other->isActiveAndEnabled()) return;
        b = BodyOf(other);
        if (!b || !b->object || !b->inWorld || b == a) return;
    }
    if (!a->dynamic && !(b && b->dynamic)) return;  // nothing for the solver to move

    if (!j.framesValid || j.framesBody != other) {
        const Transform& ta = own->gameObject()->transform();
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
    btTransform inA = btTransform(btQuaternion::getIdentity(), ToBt(-a->com)) * j.frameA;
    btTransform inB = b ? btTransform(btQuaternion::getIdentity(), ToBt(-b->com)) * j.frameB : j.frameB;
    btRigidBody& rbB = b ? *b->rigid() : btTypedConstraint::getFixedBody();
    if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
        auto h = std::make_unique<btHingeConstraint>(*a->rigid(), rbB, inA, inB, false);
        if (hinge->useLimits())
            h->setLimit(hinge->limits().min * math::Deg2Rad, hinge->limits().max * math::Deg2Rad);
        if (hinge->useMotor())
            h->enableAngularMotor(true, hinge->motor().targetVelocity * math::Deg2Rad,
                                  hinge->motor().force * Time::fixedDeltaTime);
        j.constraint = std::move(h);
    } else {
        j.constraint = std::make_unique<btFixedConstraint>(*a->rigid(), rbB, inA, inB);
    }
    if (std::isfinite(joint.breakForce()))
        j.constraint->setBreakingImpulseThreshold(std::max(joint.breakForce(), 0.0f) * Time::fixedDeltaTime);
    world.addConstraint(j.constraint.get(), true);
    j.a = a;
    j.b = b;
    a->rigid()->activate();
    if (b) b->rigid()->activate();
}

void PhysicsWorld::Impl::DropPairsOf(const ColliderRecord* c) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.a == c || it->first.b == c) it = pairs.erase(it);
        else ++it;
    }
}

// --- PhysicsWorld ----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* p = world.GetSystem<PhysicsWorld>()) return *p;
    auto system = std::make_unique<PhysicsWorld>();
    PhysicsWorld* raw = system.get();
    world.AdoptSystem(std::move(system));
    return *raw;
}

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::current();
    return w ? &Of(*w) : nullptr;
}

PhysicsWorld* PhysicsWorld::Find(World& world) { return world.GetSystem<PhysicsWorld>(); }

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vector3 value) {
    impl_->gravity = value;
    impl_->world.setGravity(ToBt(value));
    for (auto& b : impl_->bodies)
        if (b->object && b->rb->useGravity()) {
            b->rigid()->setGravity(ToBt(value));
            b->rigid()->activate();
        }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("Physics: layer out of range");
        return;
    }
    auto& m = impl_->layerCollides;
    if (ignore) {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    }
    // Existing pairs keep their old verdict until they are rebuilt.
    for (auto& c : impl_->colliders)
        if (c->object && c->object->inWorld) {
            impl_->RemoveFromWorld(*c->object);
            impl_->AddToWorld(*c->object);
        }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = c;
    rec->world = impl_.get();
    rec->order = impl_->nextOrder++;
    rec->layer = c->gameObject()->layer();
    c->record_ = rec.get();
    impl_->colliders.push_back(std::move(rec));
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    ColliderRecord* rec = c->record_;
    if (!rec) return;
    impl_->DropPairsOf(rec);
    if (rec->object && rec->object->kind == ObjectKind::Body) {
        // The compound still points at this shape: take the body out until it is rebuilt.
        auto* b = static_cast<BodyRecord*>(rec->object);
        impl_->RemoveFromWorld(*b);
        b->rebuild = true;
        std::erase(b->children, rec);
    }
    impl_->DropStandalone(*rec);
    c->record_ = nullptr;
    std::erase_if(impl_->colliders, [rec](auto& p) { return p.get() == rec; });
    structureDirty_ = true;
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    ColliderRecord* rec = c->record_;
    if (!rec) return;
    rec->shapeDirty = true;
    if (rec->object && rec->object->kind == ObjectKind::Body) {
        auto* b = static_cast<BodyRecord*>(rec->object);
        impl_->RemoveFromWorld(*b);
        b->rebuild = true;
    } else {
        impl_->DropStandalone(*rec);
    }
    structureDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->kind = ObjectKind::Body;
    rec->world = impl_.get();
    rec->rb = rb;
    rb->record_ = rec.get();
    impl_->bodies.push_back(std::move(rec));
    structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyRecord* rec = rb->record_;
    if (!rec) return;
    if (rec->object) {
        rb->velocity_ = FromBt(rec->rigid()->getLinearVelocity());
        rb->angularVelocity_ = FromBt(rec->rigid()->getAngularVelocity());
    }
    for (auto& j : impl_->joints)
        if (j->a == rec || j->b == rec) {
            impl_->DropConstraint(*j);
            j->dirty = true;
        }
    impl_->RemoveFromWorld(*rec);
    for (ColliderRecord* c : rec->children) c->object = nullptr;
    for (auto& c : impl_->colliders)
        if (c->own && c->own->follow == rec) c->own->follow = nullptr;
    std::erase(impl_->writeOrder, rec);
    rb->record_ = nullptr;
    std::erase_if(impl_->bodies, [rec](auto& p) { return p.get() == rec; });
    structureDirty_ = true;
    impl_->jointsDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
    if (rb->record_) {
        rb->record_->settingsDirty = true;
        impl_->jointsDirty = true;
    }
}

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
    j->record_->dirty = true;
    if (reconnect) j->record_->framesValid = false;
    impl_->jointsDirty = true;
}

void PhysicsWorld::OnObjectDestroyed(GameObject* obj) {
    // Components leave on their own; this catches any that did not.
    std::vector<Collider*> cs;
    for (auto& c : impl_->colliders)
        if (c->collider->gameObject() == obj) cs.push_back(c->collider);
    for (Collider* c : cs) RemoveCollider(c);
    std::vector<Rigidbody*> rbs;
    for (auto& b : impl_->bodies)
        if (b->rb->gameObject() == obj) rbs.push_back(b->rb);
    for (Rigidbody* rb : rbs) RemoveBody(rb);
    std::vector<Joint*> js;
    for (auto& j : impl_->joints)
        if (j->joint->gameObject() == obj) js.push_back(j->joint);
    for (Joint* j : js) RemoveJoint(j);
}

// --- keeping Bullet in step with the scene --------------------------------------------

void PhysicsWorld::SyncStructure() {
    Impl& I = *impl_;
    if (I.dampingDt != Time::fixedDeltaTime) {
        I.dampingDt = Time::fixedDeltaTime;
        for (auto& b : I.bodies) b->settingsDirty = true;
    }
    if (structureDirty_) {
        structureDirty_ = false;
        // Groups and depth of every body.
        for (auto& b : I.bodies) {
            Transform* t = &b->rb->gameObject()->transform();
            int depth = 0;
            Rigidbody* top = b->rb;
            for (Transform* p = t->parent(); p; p = p->parent()) {
                ++depth;
                if (Rigidbody* r = RegisteredBody(p->gameObject()); r && r->record_) top = r;
            }
            uint64_t group = b->rb->ignoreGroup() ? b->rb->ignoreGroup()
                             : top->ignoreGroup() ? top->ignoreGroup()
                                                  : top->gameObject()->GetInstanceID();
            b->depth = depth;
            if (group != b->group) {
                b->group = group;
                b->rebuild = true;
            }
        }
        // Where every collider belongs.
        struct Placement {
            ColliderRecord* c;
            BodyRecord* body;
            ObjectKind kind;
            uint64_t group;
        };
        std::vector<Placement> placements;
        placements.reserve(I.colliders.size());
        std::vector<std::vector<ColliderRecord*>> wanted(I.bodies.size());
        for (size_t i = 0; i < I.bodies.size(); ++i) I.bodies[i]->slot = i;
        for (auto& cp : I.colliders) {
            ColliderRecord* c = cp.get();
            Rigidbody* owner = NearestBody(c->collider->gameObject());
            if (owner && !owner->record_) owner = nullptr;
            c->owner = owner;
            c->layer = c->collider->gameObject()->layer();
            BodyRecord* body = I.BodyOf(owner);
            const bool mesh = dynamic_cast<MeshCollider*>(c->collider) != nullptr;
            if (c->collider->isTrigger()) {
                placements.push_back({c, body, ObjectKind::Trigger, body ? body->group : 0});
            } else if (mesh || !body) {
                placements.push_back({c, nullptr, ObjectKind::Static, 0});
            } else {
                placements.push_back({c, body, ObjectKind::Body, body->group});
                wanted[body->slot].push_back(c);
            }
        }
        // Bodies whose parts change leave the world before any shape is replaced.
        for (size_t i = 0; i < I.bodies.size(); ++i) {
            BodyRecord& b = *I.bodies[i];
            if (b.rebuild || !b.object || wanted[i] != b.children) {
                b.rebuild = true;
                I.RemoveFromWorld(b);
            }
        }
        for (auto& p : placements) {
            ColliderRecord& c = *p.c;
            if (p.kind == ObjectKind::Body) {
                I.DropStandalone(c);
                c.chainStamp = ChainStamp(*c.collider, c.owner->gameObject());
                continue;
            }
            bool fresh = !c.own || c.own->kind != p.kind || c.own->group != p.group || c.own->follow != p.body ||
                         c.shapeDirty;
            if (fresh) I.MakeStandalone(c, p.kind, p.group, p.body);
            c.chainStamp = ChainStamp(*c.collider, nullptr);
        }
        for (size_t i = 0; i < I.bodies.size(); ++i) {
            BodyRecord& b = *I.bodies[i];
            if (b.rebuild) I.RebuildBody(b, std::move(wanted[i]));
        }
        I.jointsDirty = true;
    }
    bool orderChanged = false;
    for (auto& b : I.bodies) {
        if (!b->settingsDirty || !b->object) continue;
        I.RemoveFromWorld(*b);
        I.ApplyBodySettings(*b);
        I.AddToWorld(*b);
        orderChanged = true;
        I.jointsDirty = true;
    }
    if (orderChanged || I.jointsDirty) {
        I.writeOrder.clear();
        for (auto& b : I.bodies)
            if (b->object && b->dynamic) I.writeOrder.push_back(b.get());
        std::stable_sort(I.writeOrder.begin(), I.writeOrder.end(),
                         [](BodyRecord* x, BodyRecord* y) { return x->depth < y->depth; });
    }
    if (I.jointsDirty) {
        I.jointsDirty = false;
        for (auto& j : I.joints) I.BuildConstraint(*j);
    }
}

void PhysicsWorld::Sync() {
    SyncStructure();
    Impl& I = *impl_;
    bool again = false;
    for (auto& cp : I.colliders) {
        ColliderRecord& c = *cp;
        const GameObject* obj = c.collider->gameObject();
        if (obj->layer() != c.layer) {
            c.layer = obj->layer();
            if (c.object && c.object->inWorld) {
                // Pairs made under the old layer are dropped and found again.
                I.RemoveFromWorld(*c.object);
                I.AddToWorld(*c.object);
            }
        }
        const bool inBody = c.object && c.object->kind == ObjectKind::Body;
        uint64_t stamp = ChainStamp(*c.collider, inBody && c.owner ? c.owner->gameObject() : nullptr);
        if (stamp == c.chainStamp) continue;
        c.chainStamp = stamp;
        if (inBody) {
            static_cast<BodyRecord*>(c.object)->rebuild = true;
            again = true;
        } else if (c.own) {
            if (obj->transform().lossyScale() != c.builtScale) {
                c.shapeDirty = true;
                again = true;
            } else {
                I.PlaceStandalone(c);
            }
        }
    }
    if (again) {
        structureDirty_ = true;
        SyncStructure();
    }
    // Bodies whose objects were moved by hand are teleported there; kinematic ones follow.
    for (auto& bp : I.bodies) {
        BodyRecord& b = *bp;
        if (!b.object) continue;
        const Transform& t = b.rb->gameObject()->transform();
        btRigidBody* body = b.rigid();
        if (b.hasMoveTarget && !b.dynamic) {
            body->setWorldTransform(MakeTransform(b.movePos + b.moveRot * b.com, b.moveRot));
            continue;  // velocity comes from the move; the object follows after the step
        }
        b.hasMoveTarget = false;
        Vector3 p = t.position();
        Quaternion r = t.rotation();
        if (p == b.cachedPos && r == b.cachedRot) continue;
        btTransform pose = MakeTransform(p + r * b.com, r);
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        if (b.dynamic) body->activate();
        if (b.inWorld) I.world.updateSingleAabb(body);
        b.cachedPos = p;
        b.cachedRot = r;
    }
}

void PhysicsWorld::FixedStep(float dt) {
    Sync();
    Impl& I = *impl_;
    for (auto& b : I.bodies)
        if (b->object) {
            b->preLinear = b->rigid()->getLinearVelocity();
            b->preAngular = b->rigid()->getAngularVelocity();
        }
    I.world.stepSimulation(dt, 0, dt);
    ++steps_;
    for (auto& bp : I.bodies) {
        BodyRecord& b = *bp;
        if (!b.hasMoveTarget || b.dynamic) continue;
        b.rb->gameObject()->transform().SetPositionAndRotation(b.movePos, b.moveRot);
        b.hasMoveTarget = false;
        b.cachedPos = b.rb->gameObject()->transform().position();
        b.cachedRot = b.rb->gameObject()->transform().rotation();
    }
    for (BodyRecord* b : I.writeOrder) {
        if (!b->inWorld) continue;
        btRigidBody* body = b->rigid();
        float maxW = b->rb->maxAngularVelocity();
        btVector3 w = body->getAngularVelocity();
        if (w.length2() > maxW * maxW) body->setAngularVelocity(w * (maxW / w.length()));
        if (!body->isActive()) continue;
        const btTransform& pose = body->getWorldTransform();
        Quaternion r = math::Normalize(FromBt(pose.getRotation()));
        Vector3 p = FromBt(pose.getOrigin()) - r * b->com;
        b->rb->gameObject()->transform().SetPositionAndRotation(p, r);
    }
    for (BodyRecord* b : I.writeOrder) {
        const Transform& t = b->rb->gameObject()->transform();
        b->cachedPos = t.position();
        b->cachedRot = t.rotation();
    }
    I.CollectContacts();
    for (auto& j : I.joints)
        if (j->constraint && !j->constraint->isEnabled()) {
            I.DropConstraint(*j);
            I.brokenJoints.push_back(j->joint);
        }
}

}  // namespace engine
