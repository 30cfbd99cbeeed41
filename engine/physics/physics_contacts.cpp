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

// Linear velocity plus spin crossed with the arm from the centre of mass. With no linear part, a
// spin of (0, 2, 0) rad/s and an arm of (3, 0, 0) m give (0, 0, -6) m/s. It reads the record's
// preLinear and preAngular, not the velocities the Bullet body has now.
Vector3 PointVelocity(const ColliderRecord* c, const btVector3& p) {
    // Scenery, triggers and colliders without an object count as still; past this test the cast to
    // BodyRecord holds.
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
        // An owner that is no longer active is not returned from the record; the lookup below
        // answers instead.
        if (record->object->kind == ObjectKind::Body && record->owner && record->owner->isActiveAndEnabled())
            return record->owner;
    }
    return c->attachedRigidbody();
}

// The components to tell, in out (kept between calls for its storage).
void Receivers(Collider* c, std::vector<Weak<Component>>& out) {
    // The list is a snapshot of weak handles, because a hook may destroy components or change the
    // object's list while the delivery is still walking it.
    out.clear();
    GameObject* obj = c->gameObject();
    Rigidbody* rb = BodyOf(c);
    // Null when the body sits on the collider's own object, so that its components are not told
    // twice.
    GameObject* bodyObj =
        rb && rb->gameObject() != obj && rb->gameObject()->activeInHierarchy() ? rb->gameObject() : nullptr;
    out.reserve(obj->components().size() + (bodyObj ? bodyObj->components().size() : 0));
    if (obj->activeInHierarchy())
        for (auto& comp : obj->components()) out.emplace_back(comp.get());
    if (bodyObj)
        for (auto& comp : bodyObj->components()) out.emplace_back(comp.get());
}

// Tells self's side only; AfterFixedStep calls it once per side. Each receiver is checked just
// before its hook, since an earlier hook may have destroyed it or the other collider.
void DeliverTrigger(Collider* self, Collider& other, EventKind kind,
                    std::vector<Weak<Component>>& receivers) {
    Receivers(self, receivers);
    for (auto& w : receivers) {
        Component* c = w.get();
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

// Same walk as DeliverTrigger, with one col shared by this side's receivers. It must stay
// unchanged until the walk ends, so the second side's view is built only afterwards.
void DeliverCollision(Collider* self, const Collision& col, EventKind kind,
                      std::vector<Weak<Component>>& receivers) {
    Receivers(self, receivers);
    for (auto& w : receivers) {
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

// The pair as seen from one side, into col (kept between calls for its storage); the stored
// state is seen from pair side a.
const Collision& SeenFrom(Collider* self, Collider* other, const PairState& s, bool sideA, Collision& col) {
    col.collider = other;
    col.gameObject = other->gameObject();
    col.transform = &other->gameObject()->transform();
    col.rigidbody = BodyOf(other);
    // A copy, since the stored state has to serve the other side as well; assign reuses the
    // storage col already has.
    col.contacts.assign(s.contacts.begin(), s.contacts.end());
    for (auto& cp : col.contacts) {
        // Stored normals point toward side a. A box (a) resting on a floor (b) sees (0, 1, 0), the
        // floor sees (0, -1, 0).
        if (!sideA) cp.normal = -cp.normal;
        cp.thisCollider = self;
        cp.otherCollider = other;
    }
    // Stored as a's velocity minus b's, so b's view is the negative.
    col.relativeVelocity = sideA ? s.relativeVelocity : -s.relativeVelocity;
    col.impulse = sideA ? s.impulseOnA : -s.impulseOnA;
    return col;
}

// Every touching point of the step, with its pair, in Bullet's order.
void GatherTouches(btCollisionDispatcher& dispatcher, std::vector<TouchPoint>& touches) {
    touches.clear();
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
            // Bullet's manifolds also keep points whose surfaces are still apart. The distance is
            // negative when the shapes overlap, so overlapping points pass.
            if (pt.getDistance() > TouchDistance) continue;
            ColliderRecord* ca = ChildOf(A, pt.m_index0);
            ColliderRecord* cb = ChildOf(B, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // Bullet may report the two in either order. The lower order goes first, so orders 7
            // and 3 give the same key as 3 and 7, and the pair can be matched from step to step.
            const bool swap = cb->order < ca->order;
            TouchPoint& t = touches.emplace_back();
            t.key = swap ? PairKey{cb, ca} : PairKey{ca, cb};
            t.sequence = touches.size();
            t.trigger = trigger;
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            // After a swap body 1's collider is side a, so the normal is turned to keep pointing
            // toward a.
            if (swap) normal = -normal;
            t.contact.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            t.contact.normal = normal;
            t.contact.separation = pt.getDistance();
            t.impulse = pt.getAppliedImpulse();
        }
    }
    // Brings a pair's points together and puts the pairs in key order, which the merge in
    // CollectContacts relies on. std::sort is not stable, so sequence keeps Bullet's order within
    // a pair.
    std::sort(touches.begin(), touches.end(), [](const TouchPoint& x, const TouchPoint& y) {
        if (x.key < y.key) return true;
        if (y.key < x.key) return false;
        return x.sequence < y.sequence;
    });
}

bool SameKey(const PairKey& x, const PairKey& y) {
    return x.a == y.a && x.b == y.b;
}

}  // namespace

// Merges two lists sorted by key: the last step's pairs and this step's touches. With K1 and K3
// before and K2 and K3 now, K2 enters, K3 stays and K1 exits.
void PhysicsWorld::Impl::CollectContacts() {
    GatherTouches(dispatcher, touches);
    nextPairs.clear();
    gonePairs.clear();
    size_t known = 0;  // walks the last step's pairs beside this step's, both by key
    for (size_t i = 0; i < touches.size();) {
        const PairKey key = touches[i].key;
        PairState s;
        if (!spareContacts.empty()) {
            s.contacts = std::move(spareContacts.back());
            spareContacts.pop_back();
        }
        s.trigger = touches[i].trigger;
        // The key came from touches[i], so this advances at least once and the outer loop ends. A
        // trigger's points are walked but not stored.
        for (; i < touches.size() && SameKey(touches[i].key, key); ++i) {
            if (s.trigger) continue;
            const TouchPoint& t = touches[i];
            s.contacts.push_back(t.contact);
            s.impulseOnA += t.contact.normal * t.impulse;
            // The relative velocity is taken at the pair's first point only; the impulse is summed
            // over all of them.
            if (s.contacts.size() == 1) {
                const btVector3 p = ToBt(t.contact.point);
                s.relativeVelocity = PointVelocity(key.a, p) - PointVelocity(key.b, p);
            }
        }
        while (known < pairs.size() && pairs[known].key < key) gonePairs.push_back(known++);
        // Smaller keys were just passed over as gone, so the pair is either at this position or
        // new.
        const bool stays = known < pairs.size() && SameKey(pairs[known].key, key);
        if (stays) ++known;
        nextPairs.push_back({key, s.trigger});
        events.push_back({stays ? EventKind::Stay : EventKind::Enter, s.trigger, key.a->collider,
                          key.b->collider, std::move(s)});
    }
    while (known < pairs.size()) gonePairs.push_back(known++);
    // Exits follow all Enter and Stay events and carry no contacts, impulse or velocity. The
    // records are dereferenced here, so pairs must not keep a collider whose record is gone;
    // DropPairsOf takes them out.
    for (size_t g : gonePairs) {
        const TouchingPair& p = pairs[g];
        PairState gone;
        gone.trigger = p.trigger;
        events.push_back({EventKind::Exit, p.trigger, p.key.a->collider, p.key.b->collider, std::move(gone)});
    }
    // Filled in key order, so the list is already sorted for the next merge.
    pairs.swap(nextPairs);
}

// The events are moved out before a hook runs, so one queued by a hook lands in impl_->events and
// waits for the next call instead of growing the list being walked.
void PhysicsWorld::AfterFixedStep() {
    auto events = std::move(impl_->delivering);
    events.swap(impl_->events);
    std::vector<Weak<Component>> receivers;
    Collision col;
    for (auto& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || a->IsPendingDestroy() || b->IsPendingDestroy()) continue;
        if (e.trigger) {
            DeliverTrigger(a, *b, e.kind, receivers);
            // Both handles are read again, because the first side's hooks may have destroyed
            // either collider.
            if (Collider* a2 = e.a.get(); a2 && e.b.get()) DeliverTrigger(e.b.get(), *a2, e.kind, receivers);
        } else {
            DeliverCollision(a, SeenFrom(a, b, e.state, true, col), e.kind, receivers);
            if (e.a.get() && e.b.get())
                DeliverCollision(b, SeenFrom(b, a, e.state, false, col), e.kind, receivers);
        }
    }
    // The lists go back for the next steps to fill.
    for (auto& e : events) {
        // Clearing keeps the capacity, which CollectContacts takes up again through spareContacts.
        e.state.contacts.clear();
        impl_->spareContacts.push_back(std::move(e.state.contacts));
    }
    events.clear();
    impl_->delivering = std::move(events);
    auto broken = std::move(impl_->brokenJoints);
    impl_->brokenJoints.clear();
    for (Joint* j : broken) {
        // Set before Destroy, so that BuildConstraint passes over the joint if constraints are
        // rebuilt while it still exists.
        j->broken_ = true;
        engine::Destroy(j);
    }
}

}  // namespace engine
