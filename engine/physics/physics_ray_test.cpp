// Rays through the world's broadphase as Bullet's own rayTest walks it, with the same results:
// a box is handed to Bullet's GJK cast (the most of a weapon's ray cost) only when an exact
// slab test says the ray meets it before the nearest hit found so far. A compound's tree
// yields every part whose bounding box the ray crosses, most of them behind the first hit.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "engine/physics/bullet_records.h"

namespace engine {
namespace physics_detail {

namespace {

// Metres a box is grown by before the ray is checked against it: Bullet's cast stops within a
// millimetre of the surface, so a hit it finds always lies inside the grown box.
constexpr btScalar BoxSlack = 0.01f;

// Where the ray enters the box (local axes), as a fraction of from..to. False when it misses.
bool EnterBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction) {
    const btVector3 d = to - from;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        const btScalar inv = 1 / d[i];
        btScalar t0 = (-half[i] - from[i]) * inv;
        btScalar t1 = (half[i] - from[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (enter > 1 || leave < 0) return false;
    fraction = enter;
    return true;
}

// Reports one child of a compound as Bullet does: the child's index as the shape's triangle.
struct ChildResult : btCollisionWorld::RayResultCallback {
    btCollisionWorld::RayResultCallback& user;
    int index;

    ChildResult(btCollisionWorld::RayResultCallback& u, int i) : user(u), index(i) {
        m_closestHitFraction = u.m_closestHitFraction;
        m_flags = u.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* p) const override { return user.needsCollision(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = index;
        if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
        const btScalar result = user.addSingleResult(r, normalInWorldSpace);
        m_closestHitFraction = user.m_closestHitFraction;
        return result;
    }
};

// Bullet's own test of one shape at its world pose, the child's index reported for a compound's part.
void BulletTest(const btTransform& from, const btTransform& to, const btCollisionObject* object,
                const btCollisionShape* shape, const btTransform& pose, int childIndex,
                btCollisionWorld::RayResultCallback& result) {
    btCollisionObjectWrapper wrap(nullptr, shape, object, pose, -1, childIndex);
    if (childIndex < 0) {
        btCollisionWorld::rayTestSingleInternal(from, to, &wrap, result);
        return;
    }
    ChildResult child(result, childIndex);
    btCollisionWorld::rayTestSingleInternal(from, to, &wrap, child);
}

// False when the ray cannot give the box a hit nearer than the nearest so far: it misses the
// box grown by more than the cast's tolerance, or meets it only beyond that hit. A ray that
// starts in the grown box always gets Bullet's test.
bool BoxMayGiveHit(const btTransform& from, const btTransform& to, const btBoxShape& box,
                   const btTransform& pose, btScalar nearest) {
    const btVector3 half = box.getHalfExtentsWithMargin() + btVector3(BoxSlack, BoxSlack, BoxSlack);
    const btVector3 localFrom = pose.invXform(from.getOrigin());
    const btVector3 reach = localFrom.absolute();
    if (reach.x() <= half.x() && reach.y() <= half.y() && reach.z() <= half.z()) return true;
    btScalar fraction = 0;
    return EnterBox(localFrom, pose.invXform(to.getOrigin()), half, fraction) && fraction < nearest;
}

// One shape at its world pose: a box only when the ray can meet it before the nearest hit.
void TestShape(const btTransform& from, const btTransform& to, const btCollisionObject* object,
               const btCollisionShape* shape, const btTransform& pose, int childIndex,
               btCollisionWorld::RayResultCallback& result) {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        !BoxMayGiveHit(from, to, *static_cast<const btBoxShape*>(shape), pose, result.m_closestHitFraction))
        return;
    BulletTest(from, to, object, shape, pose, childIndex, result);
}

// The children of a compound the ray's box meets, through the compound's own tree.
struct CompoundChildren : btDbvt::ICollide {
    const btTransform& from;
    const btTransform& to;
    const btCollisionObject* object;
    const btCompoundShape& compound;
    const btTransform& pose;
    btCollisionWorld::RayResultCallback& result;

    CompoundChildren(const btTransform& f, const btTransform& t, const btCollisionObject* o,
                     const btCompoundShape& c, const btTransform& p, btCollisionWorld::RayResultCallback& r)
        : from(f), to(t), object(o), compound(c), pose(p), result(r) {}

    void Leaf(int i) {
        TestShape(from, to, object, compound.getChildShape(i), pose * compound.getChildTransform(i), i,
                  result);
    }
    void Process(const btDbvtNode* leaf) override { Leaf(leaf->dataAsInt); }
};

// What the broadphase finds along the ray goes to the shape tests.
struct BroadphaseRay : btBroadphaseRayCallback {
    btTransform from, to;
    btCollisionWorld::RayResultCallback& result;

    BroadphaseRay(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& r)
        : result(r) {
        from.setIdentity();
        from.setOrigin(f);
        to.setIdentity();
        to.setOrigin(t);
        btVector3 dir = (t - f).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(t - f);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (!shape->isCompound()) {
            TestShape(from, to, object, shape, pose, -1, result);
            return true;
        }
        const auto& compound = *static_cast<const btCompoundShape*>(shape);
        CompoundChildren children(from, to, object, compound, pose, result);
        if (const btDbvt* tree = compound.getDynamicAabbTree()) {
            btDbvt::rayTest(tree->m_root, pose.inverseTimes(from).getOrigin(),
                            pose.inverseTimes(to).getOrigin(), children);
        } else {
            for (int i = 0; i < compound.getNumChildShapes(); ++i) children.Leaf(i);
        }
        return true;
    }
};

}  // namespace

void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result) {
    BroadphaseRay ray(from, to, result);
    world.getBroadphase()->rayTest(from, to, ray);
}

}  // namespace physics_detail
}  // namespace engine
