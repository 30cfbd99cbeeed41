#include "engine/physics/cylinder_collider.h"

#include <algorithm>

namespace engine {

void CylinderCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}
void CylinderCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}
void CylinderCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

float CylinderCollider::Volume() const {
    Vector3 s = ScaleOfObject();
    int a = std::clamp(direction_, 0, 2);
    float across = a == 0 ? std::max(s.y, s.z) : a == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
    float along = a == 0 ? s.x : a == 2 ? s.z : s.y;
    float r = radius_ * across;
    return math::Pi * r * r * height_ * along;
}

}  // namespace engine
