#pragma once
// Internal to engine/physics (included only by its .cpp files): the Bullet objects behind
// colliders, bodies and joints. Every Bullet collision object points back to one PhysObject
// and every Bullet shape to one ColliderRecord, whose collider is the typed owner.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(Quaternion q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform MakeTransform(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

struct PhysObject;
struct BodyRecord;
struct JointRecord;

enum class ObjectKind { Body, Static, Trigger };

struct ColliderRecord {
    Collider* collider = nullptr;
    PhysicsWorld::Impl* world = nullptr;
    uint64_t order = 0;                       // registration serial: stable order of results
    std::unique_ptr<btCollisionShape> shape;  // its user pointer is this record
    std::unique_ptr<btTriangleMesh> mesh;     // triangles of a mesh collider
    std::vector<float> heights;               // samples of a terrain collider (the shape reads them)
    bool shapeDirty = true;
    Vector3 builtScale{0};
    PhysObject* object = nullptr;  // the Bullet object holding the shape now
    int childIndex = 0;            // index in a body's compound
    Rigidbody* owner = nullptr;    // nearest body, or null
    uint64_t chainStamp = 0;       // placement stamps between the collider and its body
    int layer = 0;
    std::unique_ptr<PhysObject> own;  // standalone scenery or trigger object
    int8_t meshKind = -1;             // a mesh or terrain collider: 1, else 0; -1 until asked

    static ColliderRecord* Of(const Collider* c) { return c->record_; }
};

struct PhysObject {
    ObjectKind kind = ObjectKind::Static;
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies; user pointer is this
    std::vector<ColliderRecord*> children;      // compound children in order; one for standalone
    uint64_t group = 0;                         // same non-zero group: never a pair
    bool dynamic = false;                       // a non-kinematic body
    bool empty = false;                         // a body without colliders collides with nothing
    bool inWorld = false;
    BodyRecord* follow = nullptr;  // trigger carried by a body

    virtual ~PhysObject() = default;
};

struct BodyRecord : PhysObject {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCollisionShape> shape;  // compound, or a small sphere while empty
    Vector3 com{0};                           // centre of mass in the object's frame
    Vector3 inertiaPerMass{0.1f};
    bool rebuild = true;
    bool settingsDirty = true;
    int depth = 0;
    size_t slot = 0;  // index among the bodies during a structure pass
    Vector3 cachedPos{0};
    Quaternion cachedRot{1, 0, 0, 0};
    btVector3 preLinear{0, 0, 0};  // velocities before the last step: the speed of impact
    btVector3 preAngular{0, 0, 0};
    bool hasMoveTarget = false;
    Vector3 movePos{0};
    Quaternion moveRot{1, 0, 0, 0};
    btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
};

struct JointRecord {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    bool framesValid = false;
    Rigidbody* framesBody = nullptr;  // connected body the frames were taken against
    btTransform frameA;               // in the joint's object frame
    btTransform frameB;               // in the connected object's frame, or the world
    BodyRecord* a = nullptr;          // bodies the constraint was made with
    BodyRecord* b = nullptr;
};

struct PairKey {
    ColliderRecord* a;
    ColliderRecord* b;
    bool operator<(const PairKey& o) const {
        if (a->order != o.a->order) return a->order < o.a->order;
        return b->order < o.b->order;
    }
};

struct PairState {
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // seen from a: normals point from b toward a
    Vector3 impulseOnA{0};
    Vector3 relativeVelocity{0};  // a minus b
};

// A pair that touched in the last step: the next one tells Stay and Exit from it.
struct TouchingPair {
    PairKey key;
    bool trigger = false;
};

// One touching point of a step, before the points are grouped by pair.
struct TouchPoint {
    PairKey key;
    size_t sequence = 0;  // keeps Bullet's order within a pair
    bool trigger = false;
    ContactPoint contact;
    float impulse = 0;
};

enum class EventKind { Enter, Stay, Exit };

struct PendingEvent {
    EventKind kind;
    bool trigger;
    Weak<Collider> a;
    Weak<Collider> b;
    PairState state;
};

PhysObject* RecordOf(const btCollisionObject* o);
ColliderRecord* ChildOf(const PhysObject* o, int index);
void BuildShape(ColliderRecord& rec);
Vector3 ColliderWorldCenter(const Collider& c);
float UnitInertiaAndVolume(const ColliderRecord& rec, btVector3& inertiaPerMass);
Rigidbody* RegisteredBody(GameObject* o);  // the object's own enabled body, or null
// The world's rayTest with boxes met exactly (physics_ray_test.cpp).
void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result);

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btOverlapFilterCallback> filter;  // outlives the world's pair cache
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<physics_detail::ColliderRecord>> colliders;  // registration order
    std::vector<std::unique_ptr<physics_detail::BodyRecord>> bodies;
    std::vector<std::unique_ptr<physics_detail::JointRecord>> joints;
    std::vector<physics_detail::BodyRecord*> writeOrder;  // dynamic bodies, parents first
    std::array<uint32_t, 32> layerCollides{};             // bit j of entry i: layers i and j collide
    Vector3 gravity{0, -9.81f, 0};
    float dampingDt = 0;
    uint64_t nextOrder = 1;
    bool jointsDirty = true;

    // Contact bookkeeping, kept between steps so that a step allocates nothing once warm.
    std::vector<physics_detail::TouchingPair> pairs;  // by key
    std::vector<physics_detail::TouchingPair> nextPairs;
    std::vector<physics_detail::TouchPoint> touches;
    std::vector<size_t> gonePairs;
    std::vector<std::vector<ContactPoint>> spareContacts;
    std::vector<physics_detail::PendingEvent> events;
    std::vector<physics_detail::PendingEvent> delivering;
    std::vector<Joint*> brokenJoints;

    physics_detail::BodyRecord* BodyOf(const Rigidbody* rb) const;
    bool LayersCollide(int a, int b) const {
        return a < 0 || b < 0 || a > 31 || b > 31 || ((layerCollides[static_cast<size_t>(a)] >> b) & 1u);
    }

    // Collision objects in and out of Bullet's world (physics_objects.cpp).
    void AddToWorld(physics_detail::PhysObject& o);
    void RemoveFromWorld(physics_detail::PhysObject& o);
    void RefreshPairs(physics_detail::PhysObject& o);  // pairs dropped and found again under today's layers
    void ApplyBodySettings(physics_detail::BodyRecord& b);
    void PlaceStandalone(physics_detail::ColliderRecord& c);
    void MakeStandalone(physics_detail::ColliderRecord& c, physics_detail::ObjectKind kind, uint64_t group,
                        physics_detail::BodyRecord* follow);
    void DropStandalone(physics_detail::ColliderRecord& c);
    void DropPairsOf(const physics_detail::ColliderRecord* c);

    // A body's compound from its colliders (physics_compound.cpp).
    void RebuildBody(physics_detail::BodyRecord& b, std::vector<physics_detail::ColliderRecord*> children);

    // Constraints of the joints (physics_joints.cpp).
    void RebuildConstraints();  // every joint, once something they hang on changed
    void BuildConstraint(physics_detail::JointRecord& j);
    void DropConstraint(physics_detail::JointRecord& j);
    void DropConstraintsOf(const physics_detail::BodyRecord& b);
    void CollectBrokenJoints();

    // Contact and trigger pairs after a step (physics_contacts.cpp).
    void CollectContacts();
};

}  // namespace engine
