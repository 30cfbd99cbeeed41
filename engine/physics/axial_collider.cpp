/*
 * Holds the dimensions shared by shapes lying along one axis and picks which scale factors apply
 * to them. Each setter reports the change through ShapeChanged.
 */
#include "engine/physics/axial_collider.h"

#include <algorithm>

namespace engine {

void AxialCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void AxialCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void AxialCollider::SetDirection(int axis) {
    // Out-of-range values go to the nearest axis: 5 becomes 2, -1 becomes 0.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

int AxialCollider::Axis() const {
    // Clamped again because the constructor stores its argument as given.
    return std::clamp(direction_, 0, 2);
}

float AxialCollider::ScaleAcross(Vector3 s) const {
    // For axis 0 and scale (2, 3, 1), this gives 3 and ScaleAlong gives 2.
    switch (Axis()) {
        case 0:
            return std::max(s.y, s.z);
        case 2:
            return std::max(s.x, s.y);
        default:
            return std::max(s.x, s.z);
    }
}

float AxialCollider::ScaleAlong(Vector3 s) const {
    const int axis = Axis();
    return axis == 0 ? s.x : axis == 2 ? s.z : s.y;
}

}  // namespace engine
