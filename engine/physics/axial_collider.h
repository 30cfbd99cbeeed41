#pragma once
// Base of the round colliders laid along one axis (capsule, cylinder): radius across the
// axis, height along it, and direction 0, 1, 2 for the object's x, y or z axis.
#include "engine/physics/collider.h"

namespace engine {

class AxialCollider : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float value);
    void SetHeight(float value);
    void SetDirection(int axis);

    // Of an absolute scale: the largest factor across the axis (it scales the radius) and
    // the factor along it (it scales the height).
    float ScaleAcross(Vector3 scale) const;
    float ScaleAlong(Vector3 scale) const;

protected:
    AxialCollider(float radius, float height, int direction)
        : radius_(radius), height_(height), direction_(direction) {}

private:
    int Axis() const;  // direction within 0..2

    float radius_;
    float height_;
    int direction_;
};

}  // namespace engine
