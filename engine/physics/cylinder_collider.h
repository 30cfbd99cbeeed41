#pragma once
// Cylinder collider (wheels): height along the axis given by direction 0, 1, 2 (x, y, z).
#include "engine/physics/collider.h"

namespace engine {

class CylinderCollider : public Collider {
public:
    CylinderCollider() = default;
    CylinderCollider(float radius, float height, int direction = 1) : radius_(radius), height_(height), direction_(direction) {}

    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float value);
    void SetHeight(float value);
    void SetDirection(int axis);

    float Volume() const override;
    std::string TypeName() const override { return "CylinderCollider"; }

private:
    float radius_ = 0.5f;
    float height_ = 1.0f;
    int direction_ = 1;
};

}  // namespace engine
