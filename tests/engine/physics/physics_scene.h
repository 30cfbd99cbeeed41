/*
 * Builds boxes, dynamic boxes and a floor in one call each, and records the physics hooks an
 * object receives. BodyBox and Ground both go through Box, so position, layer and collider are set
 * up the same way everywhere. No builder takes a World; the tests declare one before calling them.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

using namespace engine;

// The position is in world space with or without a parent: a child asked for at (0, 0.6, 0) under
// a vehicle there lands on the vehicle's origin, not at 1.2. Without a Rigidbody on it or above
// it, the box is fixed scenery.
inline GameObject* Box(const std::string& name, Vector3 pos, Vector3 size = Vector3(1),
                       Transform* parent = nullptr, int layer = 0) {
    GameObject* o = GameObject::Create(name, parent);
    if (parent)
        o->transform().SetPosition(pos);
    else
        o->transform().SetLocalPosition(pos);
    o->SetLayer(layer);
    o->AddComponent<BoxCollider>(size);
    return o;
}

inline Rigidbody* BodyBox(const std::string& name, Vector3 pos, float mass = 1, Vector3 size = Vector3(1)) {
    GameObject* o = Box(name, pos, size);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

inline GameObject* Ground(float top = 0) {
    // The slab is 1 thick, so its centre lies half a unit below the requested top.
    return Box("Ground", Vector3(0, top - 0.5f, 0), Vector3(200, 1, 200));
}

// Counts the hooks its object receives.
class Recorder : public Component {
public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    // Set on enter only and not owned, so read it while that collider still exists.
    Collider* lastOther = nullptr;
    // A copy taken on enter; stay and exit leave it alone, so it keeps the values of the first
    // impact.
    Collision lastCollision;
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnter;
        lastOther = &other;
    }
    void OnTriggerStay(Collider&) override { ++triggerStay; }
    void OnTriggerExit(Collider&) override { ++triggerExit; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnter;
        lastCollision = c;
    }
    void OnCollisionStay(const Collision&) override { ++collisionStay; }
    void OnCollisionExit(const Collision&) override { ++collisionExit; }
};

}  // namespace physics_test
