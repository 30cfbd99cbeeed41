/*
 * Keeps a sphere's radius and computes its world volume: radius 1 under scale (1, 2, 3) counts as
 * 3.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

float SphereCollider::Volume() const {
    Vector3 s = ScaleOfObject();
    float r = radius_ * std::max(s.x, std::max(s.y, s.z));
    return 4.0f / 3.0f * math::Pi * r * r * r;
}

}  // namespace engine
