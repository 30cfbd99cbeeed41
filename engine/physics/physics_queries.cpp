// Ray, line and overlap queries against the Bullet world.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_records.h"
#include "engine/physics/physics_world.h"

namespace engine {
using namespace physics_detail;

namespace {

// Beyond any scene; keeps Bullet's ray arithmetic finite.
constexpr float FarAway = 1e6f;

// Final per-collider filter, run on each reported hit because the broadphase test only judges
// whole objects. A null record is refused, so results of ChildOf can be passed in unchecked. A
// collider on layer 3 passes mask 8, since (8 >> 3) & 1 is 1. The layer is the one cached in the
// record, refreshed by the structure pass and FollowLayer.
bool Accepts(const ColliderRecord* c, uint32_t mask, bool triggers) {
    if (!c) return false;
    if (!((mask >> c->layer) & 1u)) return false;
    if (c->collider->isTrigger() && !triggers) return false;
    // A collider or object marked for destruction can still have a record, so it is filtered here
    // to keep it out of query results.
    return !c->collider->IsPendingDestroy() && !c->collider->gameObject()->IsPendingDestroy();
}

// The object's own place in the scene: its body's object, or its one collider's.
const Transform* PlaceOf(const PhysObject& o) {
    if (o.kind == ObjectKind::Body) return &static_cast<const BodyRecord&>(o).rb->gameObject()->transform();
    // Null means the place is unknown; MayBeInScope then lets the object through instead of ruling
    // it out.
    return o.children.empty() ? nullptr : &o.children.front()->collider->gameObject()->transform();
}

// False when none of the object's colliders can be in scope. A body's colliders all sit under
// its object, though an object below a body may hold only some of them.
bool MayBeInScope(const PhysObject& o, const RayScope& scope) {
    // An empty scope restricts nothing, so the hierarchy walk is skipped.
    if (!scope.within && !scope.past) return true;
    const Transform* place = PlaceOf(o);
    if (!place) return true;
    // A body below `past` has all its colliders there too, so the whole object can go. A body
    // above `past` may lose only some parts, which InScope decides per hit.
    if (scope.past && place->IsChildOf(scope.past)) return false;
    if (scope.within && !place->IsChildOf(scope.within)) {
        // With the body on a car and `within` set to its turret, the car is not under the turret
        // but may own the turret's colliders, so it stays a candidate. Standalone objects have one
        // collider and no such case.
        const bool holdsPart = o.kind == ObjectKind::Body && scope.within->IsChildOf(place);
        if (!holdsPart) return false;
    }
    return true;
}

// The exact scope test for the collider that was hit. `past` is checked first, so a collider under
// both transforms is excluded.
bool InScope(const ColliderRecord& c, const RayScope& scope) {
    const Transform& t = c.collider->gameObject()->transform();
    if (scope.past && t.IsChildOf(scope.past)) return false;
    return !scope.within || t.IsChildOf(scope.within);
}

// Cheap rejection before any shape test, shared by the ray, sweep and overlap callbacks. True only
// means that some collider might match, so hits still go through Accepts.
bool ObjectMayMatch(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers,
                    const RayScope& scope = {}) {
    PhysObject* o = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!o || o->empty) return false;
    if (!MayBeInScope(*o, scope)) return false;
    if (o->kind == ObjectKind::Trigger && !triggers) return false;
    // One matching part admits the whole compound. With parts on layers 0 and 5 and a mask of
    // layer 5 alone, the object passes here even if the ray then meets the layer 0 part.
    for (const ColliderRecord* c : o->children)
        if ((mask >> c->layer) & 1u) return true;
    return false;
}

// Collects either the nearest hit or, with `all` set, every accepted one. The mode decides whether
// m_closestHitFraction shrinks, and RayTest skips boxes on the strength of that value.
struct RayCallback : btCollisionWorld::RayResultCallback {
    uint32_t mask;
    bool triggers;
    bool all;
    btVector3 from, to;
    RayScope scope;
    std::vector<RaycastHit> hits;
    RaycastHit best;
    // Real hits have fractions from 0 to 1, so a value still at 2 tells Raycast that nothing was
    // accepted.
    float bestFraction = 2;

    RayCallback(uint32_t m, bool t, bool a, btVector3 f, btVector3 e, const RayScope& s = {})
        : mask(m), triggers(t), all(a), from(f), to(e), scope(s) {
        // Bullet's default ray cast against convex shapes loses centimetres on wide boxes and
        // misses them now and then; the GJK cast is exact enough for a floor hundreds across.
        // RayTest hands it a box only when the box can give a nearer hit.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayMatch(proxy, mask, triggers, scope);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        PhysObject* o = RecordOf(r.m_collisionObject);
        // The triangle index has two meanings: for a compound it is the child number that
        // ChildResult filled in, for a mesh it is the triangle.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = ChildOf(o, o && o->kind == ObjectKind::Body ? index : 0);
        // Returning the unchanged fraction keeps the ray at its current length, so a rejected
        // collider does not hide what lies behind it.
        if (!Accepts(c, mask, triggers) || !InScope(*c, scope)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
        // The fraction runs along the whole ray: 0.2 of a 50 metre ray gives a distance of 10.
        hit.distance = (to - from).length() * r.m_hitFraction;
        hit.collider = c->collider;
        hit.rigidbody = c->object && c->object->kind == ObjectKind::Body
                            ? static_cast<BodyRecord*>(c->object)->rb
                            : nullptr;
        // On a body the index named a compound child, so it must not be passed on as a triangle.
        hit.triangleIndex = o->kind == ObjectKind::Body ? -1 : index;
        m_collisionObject = r.m_collisionObject;
        // The fraction stays put here, otherwise nearer hits would cut off farther ones. Hits
        // arrive in traversal order and RaycastAll sorts them.
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // Strictly less, so of two hits at the same fraction the first reported is kept.
        if (r.m_hitFraction < bestFraction) {
            bestFraction = r.m_hitFraction;
            best = hit;
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
};

// Gathers colliders touching the probe. Contacts come one point at a time and a pair can yield
// several, so a set removes the duplicates.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    uint32_t mask;
    bool triggers;
    const btCollisionObject* probe;
    std::set<ColliderRecord*> found;

    OverlapCallback(uint32_t m, bool t, const btCollisionObject* p) : mask(m), triggers(t), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayMatch(proxy, mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap between shapes that are merely close; exact touching, at 0,
        // counts as overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the pair.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        auto* c = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
        // Without a record on the shape, a standalone object still identifies its single collider.
        // A body does not, as the part that was touched would be unknown, so that contact is
        // dropped.
        if (!c) {
            PhysObject* o = RecordOf(other->getCollisionObject());
            if (o && o->kind != ObjectKind::Body) c = ChildOf(o, 0);
        }
        if (Accepts(c, mask, triggers)) found.insert(c);
        return 0;
    }
};

// Keeps only the nearest accepted hit of a sweep. It does not know the sweep's length, so
// SphereCast fills in the distance afterwards.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    uint32_t mask;
    bool triggers;
    RaycastHit best;
    bool found = false;

    SweepCallback(uint32_t m, bool t) : mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayMatch(proxy, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        PhysObject* o = RecordOf(r.m_hitCollisionObject);
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = ChildOf(o, o && o->kind == ObjectKind::Body ? index : 0);
        if (!Accepts(c, mask, triggers)) return m_closestHitFraction;
        // Drops hits no nearer than the current best. The fraction starts at 1, so contact exactly
        // at the end of the sweep does not count.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best = RaycastHit{};
        best.point = FromBt(r.m_hitPointLocal);
        best.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
        best.collider = c->collider;
        best.rigidbody = c->object && c->object->kind == ObjectKind::Body
                             ? static_cast<BodyRecord*>(c->object)->rb
                             : nullptr;
        m_closestHitFraction = r.m_hitFraction;
        found = true;
        return m_closestHitFraction;
    }
};

// The set is sorted by pointer, which varies between runs; sorting by the records' `order` gives
// callers a repeatable sequence.
std::vector<Collider*> Ordered(const std::set<ColliderRecord*>& found) {
    std::vector<ColliderRecord*> recs(found.begin(), found.end());
    std::sort(recs.begin(), recs.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<Collider*> out;
    out.reserve(recs.size());
    for (auto* r : recs) out.push_back(r->collider);
    return out;
}

// Validates a ray and computes its end points; on false, `from` and `to` are left unset. The
// direction need not be unit length: (0, 0, 5) with a maximum of 10 ends 10 metres along z.
bool RayEnds(Vector3 origin, Vector3 direction, float maxDistance, btVector3& from, btVector3& to) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    float len2 = glm::dot(direction, direction);
    // The negated comparison also catches NaN. An infinite maxDistance is allowed and gets cut to
    // FarAway below.
    if (!(len2 > 1e-12f) || !std::isfinite(len2) || std::isnan(maxDistance) || maxDistance <= 0) return false;
    float length = std::min(maxDistance, FarAway);
    Vector3 dir = direction / std::sqrt(len2);
    from = ToBt(origin);
    to = ToBt(origin + dir * length);
    return true;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                           QueryTriggerInteraction q, RaycastHit* hit, const RayScope& scope) {
    btVector3 from, to;
    if (!RayEnds(origin, direction, maxDistance, from, to)) return false;
    // Pending structural changes are applied before the ray runs, so the callback meets current
    // records. Objects moved by hand are followed in Sync, not here.
    SyncStructure();
    bool triggers =
        q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_ : q == QueryTriggerInteraction::Collide;
    RayCallback cb(mask, triggers, false, from, to, scope);
    RayTest(impl_->world, from, to, cb);
    if (cb.bestFraction > 1) return false;
    // `hit` is optional and stays untouched on a miss.
    if (hit) *hit = cb.best;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t mask, QueryTriggerInteraction q) {
    btVector3 from, to;
    if (!RayEnds(origin, direction, maxDistance, from, to)) return {};
    SyncStructure();
    bool triggers =
        q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_ : q == QueryTriggerInteraction::Collide;
    RayCallback cb(mask, triggers, true, from, to);
    RayTest(impl_->world, from, to, cb);
    // Stable, so hits at equal distance keep the order in which they were reported.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              uint32_t mask, QueryTriggerInteraction q, RaycastHit* hit) {
    btVector3 from, to;
    // A zero radius is refused here, whereas OverlapSphere accepts it.
    if (!(radius > 0) || !std::isfinite(radius)) return false;
    if (!RayEnds(origin, direction, maxDistance, from, to)) return false;
    SyncStructure();
    const bool triggers =
        q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_ : q == QueryTriggerInteraction::Collide;
    btSphereShape shape(radius);
    SweepCallback cb(mask, triggers);
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(from);
    end.setOrigin(to);
    impl_->world.convexSweepTest(&shape, start, end, cb);
    if (!cb.found) return false;
    if (hit) {
        *hit = cb.best;
        // This is how far the sphere's centre travels, not the distance to the contact point: a
        // sphere of radius 1 heading straight at a wall 5 metres away reports about 4.
        hit->distance = (to - from).length() * cb.m_closestHitFraction;
    }
    return true;
}

// Shared by both overlap queries. The probe is a temporary object that is never added to the
// world; contactTest needs only its shape and pose.
static std::vector<Collider*> Overlap(PhysicsWorld::Impl& impl, btCollisionShape& shape,
                                      const btTransform& pose, uint32_t mask, bool triggers) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb(mask, triggers, &probe);
    impl.world.contactTest(&probe, cb);
    return Ordered(cb.found);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t mask,
                                                   QueryTriggerInteraction q) {
    if (!(radius >= 0) || !std::isfinite(radius)) return {};
    SyncStructure();
    bool triggers =
        q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_ : q == QueryTriggerInteraction::Collide;
    // A zero radius becomes a tiny sphere, so the query works as a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    return Overlap(*impl_, shape, MakeTransform(center, Quaternion(1, 0, 0, 0)), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                                uint32_t mask, QueryTriggerInteraction q) {
    // Negative half extents describe the same box as positive ones.
    Vector3 h = glm::abs(halfExtents);
    if (!std::isfinite(h.x) || !std::isfinite(h.y) || !std::isfinite(h.z)) return {};
    SyncStructure();
    bool triggers =
        q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_ : q == QueryTriggerInteraction::Collide;
    h = glm::max(h, Vector3(1e-4f));
    btBoxShape shape(ToBt(h));
    // Bullet keeps a box's margin inside its half extents, so the margin must stay below the
    // thinnest one. A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 upward it is
    // 0.04.
    shape.setMargin(std::min(0.04f, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
    return Overlap(*impl_, shape, MakeTransform(center, math::Normalize(rotation)), mask, triggers);
}

}  // namespace engine
