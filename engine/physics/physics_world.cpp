// The physics of one World: its settings, the components' registration and the fixed step.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_records.h"

namespace engine {
using namespace physics_detail;

namespace {

// Velocities before the step: what contacts report as the speed of impact.
void RecordPreStepVelocities(PhysicsWorld::Impl& impl) {
    for (auto& b : impl.bodies)
        if (b->object) {
            // Read before stepSimulation, because the solver overwrites both values while
            // resolving contacts.
            b->preLinear = b->rigid()->getLinearVelocity();
            b->preAngular = b->rigid()->getAngularVelocity();
        }
}

// Kinematic bodies moved with MovePosition/MoveRotation put their objects at the target.
void FinishKinematicMoves(PhysicsWorld::Impl& impl) {
    for (auto& bp : impl.bodies) {
        BodyRecord& b = *bp;
        if (!b.hasMoveTarget || b.dynamic) continue;
        Transform& t = b.rb->gameObject()->transform();
        t.SetPositionAndRotation(b.movePos, b.moveRot);
        // Clearing the flag makes one move request last for one step; without it the object would
        // be put back at the old target after the next one.
        b.hasMoveTarget = false;
        // Read back from the transform rather than copied from movePos, so the cache holds what
        // the object really stores.
        b.cachedPos = t.position();
        b.cachedRot = t.rotation();
    }
}

// Spin capped to each body's limit; awake dynamic bodies move their objects, parents first.
void WriteBackPoses(PhysicsWorld::Impl& impl) {
    for (BodyRecord* b : impl.writeOrder) {
        if (!b->inWorld) continue;
        btRigidBody* body = b->rigid();
        float maxW = b->rb->maxAngularVelocity();
        btVector3 w = body->getAngularVelocity();
        // Scaling keeps the spin axis and changes only the speed: with a cap of 7 and a speed of
        // 14, w is halved. The strict comparison also keeps a zero w away from the division when
        // the cap is 0.
        if (w.length2() > maxW * maxW) body->setAngularVelocity(w * (maxW / w.length()));
        // A sleeping body has not moved, so its object is left alone; the cap above still applied
        // to it.
        if (!body->isActive()) continue;
        const btTransform& pose = body->getWorldTransform();
        Quaternion r = math::Normalize(FromBt(pose.getRotation()));
        // Bullet's origin is the centre of mass, while the object's pivot lies b->com away from it
        // in local space. With no rotation, a com of (0, 1, 0) and a Bullet origin at (0, 5, 0),
        // the object goes to (0, 4, 0).
        Vector3 p = FromBt(pose.getOrigin()) - r * b->com;
        b->rb->gameObject()->transform().SetPositionAndRotation(p, r);
    }
    // Only now: a parent's move has carried its children along.
    for (BodyRecord* b : impl.writeOrder) {
        // Bodies skipped above are cached too, since a moved parent may have carried them.
        const Transform& t = b->rb->gameObject()->transform();
        b->cachedPos = t.position();
        b->cachedRot = t.rotation();
    }
}

}  // namespace

// --- PhysicsWorld ----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* p = world.GetSystem<PhysicsWorld>()) return *p;
    auto system = std::make_unique<PhysicsWorld>();
    // Taken before the move, since system is empty once the world has adopted it.
    PhysicsWorld* raw = system.get();
    world.AdoptSystem(std::move(system));
    return *raw;
}

// Goes through Of, so a current world without physics gets its system here; use Find to look
// without creating.
PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::current();
    return w ? &Of(*w) : nullptr;
}

PhysicsWorld* PhysicsWorld::Find(World& world) {
    return world.GetSystem<PhysicsWorld>();
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vector3 value) {
    impl_->gravity = value;
    impl_->world.setGravity(ToBt(value));
    // Each body that uses gravity gets the value directly and is woken; one already asleep would
    // otherwise stay at rest under the new gravity.
    for (auto& b : impl_->bodies)
        if (b->object && b->rb->useGravity()) {
            b->rigid()->setGravity(ToBt(value));
            b->rigid()->activate();
        }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Other numbers would index outside the table and shift by an invalid count, so the call
    // changes nothing.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("Physics: layer out of range (" + std::to_string(a) + ", " + std::to_string(b) + ")");
        return;
    }
    // Each layer has a bit mask of the layers it meets, and both rows change together to keep the
    // table symmetric. Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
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
        if (c->object) impl_->RefreshPairs(*c->object);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return impl_->LayersCollide(a, b);
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

// Only registers the collider: no shape is built here, and the dirty flag leaves that to a later
// sync. The list owns the record and the collider keeps a plain pointer to it, which also makes a
// second call do nothing.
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

// The record dies in the erase near the end, so whatever refers to it is detached first: its
// pairs, the body's child list, its standalone object and the collider's own pointer.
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

// The record stays registered, unlike in RemoveCollider. A collider inside a compound takes its
// whole body out of the world until the rebuild; one on its own loses just its own object.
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
    // RemoveCollider and ColliderChanged check this tag before casting an object to BodyRecord.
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
        // Saved while the Bullet body can still be read, so velocity() keeps answering from the
        // component afterwards.
        rb->velocity_ = FromBt(rec->rigid()->getLinearVelocity());
        rb->angularVelocity_ = FromBt(rec->rigid()->getAngularVelocity());
    }
    // Constraints go before the body, because a Bullet constraint holds references to the bodies
    // it joins.
    impl_->DropConstraintsOf(*rec);
    impl_->RemoveFromWorld(*rec);
    // The colliders outlive the body, so their pointers to this record, and the follow and owner
    // links below, are cleared before it is erased.
    for (ColliderRecord* c : rec->children) c->object = nullptr;
    for (auto& c : impl_->colliders) {
        if (c->own && c->own->follow == rec) c->own->follow = nullptr;
        if (c->owner == rb) c->owner = nullptr;
    }
    std::erase(impl_->writeOrder, rec);
    rb->record_ = nullptr;
    std::erase_if(impl_->bodies, [rec](auto& p) { return p.get() == rec; });
    structureDirty_ = true;
    impl_->jointsDirty = true;
}

// Nothing reaches Bullet here; the call only raises flags. An unregistered body needs none, as its
// values sit in the component.
void PhysicsWorld::BodyChanged(Rigidbody* rb) {
    if (rb->record_) {
        rb->record_->settingsDirty = true;
        impl_->jointsDirty = true;
    }
}

void PhysicsWorld::OnObjectDestroyed(GameObject* obj) {
    // Components leave on their own; this catches any that did not.
    std::vector<Collider*> cs;
    // Collected first and removed afterwards, because RemoveCollider erases from the list being
    // walked; bodies and joints follow the same pattern.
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

void PhysicsWorld::FixedStep(float dt) {
    // Scene changes must reach Bullet before the velocities are recorded and the step runs.
    Sync();
    Impl& impl = *impl_;
    RecordPreStepVelocities(impl);
    const auto before = std::chrono::steady_clock::now();
    // With zero substeps allowed, Bullet takes a single step of the length given and carries no
    // leftover time into the next call.
    impl.world.stepSimulation(dt, 0, dt);
    bulletSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    ++steps_;
    // Kinematic targets come before the write-back: moving a parent also moves its children, and
    // WriteBackPoses then puts awake dynamic children at their simulated pose.
    FinishKinematicMoves(impl);
    WriteBackPoses(impl);
    impl.CollectContacts();
    impl.CollectBrokenJoints();
}

}  // namespace engine
