#pragma once
// One contact between two colliders as seen from one side of it. Handed to
// OnCollisionEnter/Stay/Exit right after the physics step; valid during the call only.
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};     // points from the other collider toward this one
    float separation = 0;  // negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    GameObject* gameObject = nullptr;    // the other collider's object
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the other collider's body, if any
    Transform* transform = nullptr;      // the other collider's transform
    std::vector<ContactPoint> contacts;  // empty on exit
    Vector3 relativeVelocity{0};         // this side's velocity minus the other's, at the contact
    Vector3 impulse{0};                  // total impulse the solver applied to this side
};

}  // namespace engine
