// Contact and trigger pairs after each step, and their delivery to components.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_records.h"
#include "engine/physics/physics_world.h"

namespace engine {
using namespace physics_detail;

namespace {

// Points further apart than this do not count as touching.
constexpr float TouchDistance = 0.005f;

// Velocity of the body's material at world point p: linear plus angular cross the arm from the
// centre of mass. With spin (0,0,2) and arm (1,0,0) the spin adds (0,2,0). It reads the velocities
// saved in the record, not the body's present ones. Anything other than a body counts as still.
Vector3 PointVelocity(const ColliderRecord* c, const btVector3& p) {
    if (!c->object || c->object->kind != ObjectKind::Body) return Vector3(0);
    auto* b = static_cast<const BodyRecord*>(c->object);
    return FromBt(b->preLinear + b->preAngular.cross(p - b->rigid()->getCenterOfMassPosition()));
}

// The body the collider moved with in this step, as the structure pass found it: contacts are
// many every step, and a walk up the hierarchy for each was a good part of a battle's frame.
Rigidbody* BodyOf(Collider* c) {
    const ColliderRecord* record = ColliderRecord::Of(c);
    if (record && record->object) {
        // Scenery under no body: the step just synced the structure, so there is none to find.
        if (record->object->kind == ObjectKind::Static && !record->owner) return nullptr;
        if (record->object->kind == ObjectKind::Body && record->owner && record->owner->isActiveAndEnabled())
            return record->owner;
    }
    // The record could not settle it, for example because the owner is disabled, so the hierarchy
    // is asked.
    return c->attachedRigidbody();
}

// Lists the components to notify: those on the collider's object first, then those on its body's
// object when that is a different one, so nothing is told twice. The references are weak because a
// handler may destroy components that come later in the list.
std::vector<Weak<Component>> Receivers(Collider* c) {
    std::vector<Weak<Component>> out;
    GameObject* obj = c->gameObject();
    Rigidbody* rb = BodyOf(c);
    GameObject* bodyObj =
        rb && rb->gameObject() != obj && rb->gameObject()->activeInHierarchy() ? rb->gameObject() : nullptr;
    out.reserve(obj->components().size() + (bodyObj ? bodyObj->components().size() : 0));
    if (obj->activeInHierarchy())
        for (auto& comp : obj->components()) out.emplace_back(comp.get());
    if (bodyObj)
        for (auto& comp : bodyObj->components()) out.emplace_back(comp.get());
    return out;
}

void DeliverTrigger(Collider* self, Collider& other, EventKind kind) {
    for (auto& w : Receivers(self)) {
        Component* c = w.get();
        // Checked before each call, since an earlier handler may have destroyed the receiver or
        // the other collider.
        if (!c || c->IsPendingDestroy() || other.IsPendingDestroy()) continue;
        switch (kind) {
            case EventKind::Enter:
                c->OnTriggerEnter(other);
                break;
            case EventKind::Stay:
                c->OnTriggerStay(other);
                break;
            case EventKind::Exit:
                c->OnTriggerExit(other);
                break;
        }
    }
}

void DeliverCollision(Collider* self, const Collision& col, EventKind kind) {
    for (auto& w : Receivers(self)) {
        Component* c = w.get();
        if (!c || c->IsPendingDestroy()) continue;
        switch (kind) {
            case EventKind::Enter:
                c->OnCollisionEnter(col);
                break;
            case EventKind::Stay:
                c->OnCollisionStay(col);
                break;
            case EventKind::Exit:
                c->OnCollisionExit(col);
                break;
        }
    }
}

// The pair as seen from one side; the stored state is seen from pair side a.
Collision SeenFrom(Collider* self, Collider* other, const PairState& s, bool sideA) {
    Collision col;
    col.collider = other;
    col.gameObject = other->gameObject();
    col.transform = &other->gameObject()->transform();
    col.rigidbody = BodyOf(other);
    col.contacts = s.contacts;
    for (auto& cp : col.contacts) {
        // The stored normal points toward side a. If a rests on b, a sees (0,1,0) and b sees
        // (0,-1,0); velocity and impulse are negated below for the same reason.
        if (!sideA) cp.normal = -cp.normal;
        cp.thisCollider = self;
        cp.otherCollider = other;
    }
    col.relativeVelocity = sideA ? s.relativeVelocity : -s.relativeVelocity;
    col.impulse = sideA ? s.impulseOnA : -s.impulseOnA;
    return col;
}

}  // namespace

// Turns Bullet's manifolds into one state per collider pair, then compares them with the last
// step's pairs to queue events. If the last step had P and Q and this one has Q and R, R enters, Q
// stays and P exits. Nothing is delivered here; AfterFixedStep does that.
void PhysicsWorld::Impl::CollectContacts() {
    std::map<PairKey, PairState> now;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int k = m->getNumContacts();
        if (k == 0) continue;
        PhysObject* A = RecordOf(m->getBody0());
        PhysObject* B = RecordOf(m->getBody1());
        if (!A || !B) continue;
        const bool trigger = A->kind == ObjectKind::Trigger || B->kind == ObjectKind::Trigger;
        for (int j = 0; j < k; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Tested before the pair is created, so a manifold whose points are all too far apart
            // makes no pair.
            if (pt.getDistance() > TouchDistance) continue;
            ColliderRecord* ca = ChildOf(A, pt.m_index0);
            ColliderRecord* cb = ChildOf(B, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // The collider with the lower order is always side a. Bullet may list the two bodies
            // either way round, and without a fixed order the same touch could look like an exit
            // and an enter.
            const bool swap = cb->order < ca->order;
            PairState& s = now[swap ? PairKey{cb, ca} : PairKey{ca, cb}];
            s.trigger = trigger;
            // Trigger pairs are recorded but carry no points, impulse or velocity.
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            // After a swap side a is body 1, so the normal is turned to keep pointing toward a.
            if (swap) normal = -normal;
            ContactPoint cp;
            cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            cp.normal = normal;
            cp.separation = pt.getDistance();
            s.contacts.push_back(cp);
            // Summed over the points: impulses of 3 and 4 along the same normal give 7 on a.
            s.impulseOnA += normal * pt.getAppliedImpulse();
            // The relative velocity, a minus b, is taken at the pair's first point only.
            if (s.contacts.size() == 1) {
                btVector3 p = ToBt(cp.point);
                s.relativeVelocity = swap ? PointVelocity(cb, p) - PointVelocity(ca, p)
                                          : PointVelocity(ca, p) - PointVelocity(cb, p);
            }
        }
    }
    for (auto& [key, state] : now) {
        bool known = pairs.count(key) != 0;
        events.push_back({known ? EventKind::Stay : EventKind::Enter, state.trigger, key.a->collider,
                          key.b->collider, state});
    }
    for (auto& [key, state] : pairs)
        if (!now.count(key)) {
            // A pair that has parted keeps only its trigger flag, so exit handlers receive no
            // contact points.
            PairState gone;
            gone.trigger = state.trigger;
            events.push_back(
                {EventKind::Exit, state.trigger, key.a->collider, key.b->collider, std::move(gone)});
        }
    // Replaced last, because both loops above need the previous step's pairs.
    pairs = std::move(now);
}

void PhysicsWorld::AfterFixedStep() {
    // The queue is emptied before any handler runs, so whatever handlers cause to be queued cannot
    // disturb this loop.
    auto events = std::move(impl_->events);
    impl_->events.clear();
    for (auto& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || a->IsPendingDestroy() || b->IsPendingDestroy()) continue;
        if (e.trigger) {
            DeliverTrigger(a, *b, e.kind);
            // Both ends are fetched again because the first side's handlers may have destroyed
            // either collider.
            if (Collider* a2 = e.a.get(); a2 && e.b.get()) DeliverTrigger(e.b.get(), *a2, e.kind);
        } else {
            DeliverCollision(a, SeenFrom(a, b, e.state, true), e.kind);
            if (e.a.get() && e.b.get()) DeliverCollision(b, SeenFrom(b, a, e.state, false), e.kind);
        }
    }
    // Taken only after the contact handlers: RemoveJoint erases a joint from this list, so one
    // removed by a handler is not touched here.
    auto broken = std::move(impl_->brokenJoints);
    impl_->brokenJoints.clear();
    for (Joint* j : broken) {
        // Set before the destruction so that a rebuild in between skips this joint instead of
        // making it a new constraint.
        j->broken_ = true;
        engine::Destroy(j);
    }
}

}  // namespace engine
