#include "engine/physics/capsule_collider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

float CapsuleCollider::Volume() const {
    Vector3 s = ScaleOfObject();
    int a = std::clamp(direction_, 0, 2);
    float across = a == 0 ? std::max(s.y, s.z) : a == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
    float along = a == 0 ? s.x : a == 2 ? s.z : s.y;
    float r = radius_ * across;
    float h = std::max(height_ * along - 2 * r, 0.0f);
    return math::Pi * r * r * h + 4.0f / 3.0f * math::Pi * r * r * r;
}

}  // namespace engine
