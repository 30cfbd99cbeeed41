/*
 * Keeps a box's edge lengths and derives its volume from the object's absolute scale: size (1, 2,
 * 3) at scale (2, 1, 1) gives 12.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::SetSize(Vector3 value) {
    size_ = value;
    ShapeChanged();
}

float BoxCollider::Volume() const {
    Vector3 s = size_ * ScaleOfObject();
    return s.x * s.y * s.z;
}

}  // namespace engine
