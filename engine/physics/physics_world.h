#pragma once
// The physics of one World: a WorldSystem created on first use and owned by that world.
// FixedStep(dt) runs one Bullet step of exactly dt (deterministic for the same inputs);
// AfterFixedStep delivers trigger and contact hooks to the components of the colliders'
// objects and of their bodies' objects. Bullet itself stays behind Impl.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/math.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class Joint;

class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The system of that world, created and adopted on first use.
    static PhysicsWorld& Of(World& world);
    // Of the current world; null when there is none.
    static PhysicsWorld* Current();
    static PhysicsWorld* Find(World& world);  // never creates

    void FixedStep(float dt) override;
    void AfterFixedStep() override;
    void OnObjectDestroyed(GameObject* obj) override;

    Vector3 gravity() const;
    void SetGravity(Vector3 value);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                 QueryTriggerInteraction q, RaycastHit* hit, const RayScope& scope = {});
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                                       QueryTriggerInteraction q);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, uint32_t mask,
                    QueryTriggerInteraction q, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t mask,
                                         QueryTriggerInteraction q);
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, uint32_t mask,
                                      QueryTriggerInteraction q);

    // Brings Bullet up to date with the scene (structure and hand-moved objects).
    void Sync();
    // Only colliders, bodies and joints added, removed, reparented or changed.
    void SyncStructure();
    int bodyCount() const;
    int stepCount() const { return steps_; }
    // Wall seconds spent inside Bullet's own step since the world began: what the benchmarks
    // weigh the rest of a frame against.
    double bulletStepSeconds() const { return bulletSeconds_; }

    // --- called by the components --------------------------------------------------
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void ColliderChanged(Collider* c);
    void BodyChanged(Rigidbody* rb);  // settings to pass on to Bullet
    void MarkStructureDirty() { structureDirty_ = true; }
    void MarkJointDirty(Joint* j, bool reconnect);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    bool structureDirty_ = true;
    bool queriesHitTriggers_ = true;
    int steps_ = 0;
    double bulletSeconds_ = 0;
};

}  // namespace engine
