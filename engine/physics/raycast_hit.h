#pragma once
// What a ray or line test met. Pointers stay valid until the collider's object is removed.
#include "engine/math/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    int triangleIndex = -1;          // triangle of a mesh collider

    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace engine
