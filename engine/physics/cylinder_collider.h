#pragma once
// Cylinder collider (wheels): height along the axis given by direction 0, 1, 2 (x, y, z).
#include "engine/physics/axial_collider.h"

namespace engine {

class CylinderCollider : public AxialCollider {
public:
    CylinderCollider() : CylinderCollider(0.5f, 1.0f) {}
    CylinderCollider(float radius, float height, int direction = 1)
        : AxialCollider(radius, height, direction) {}

    float Volume() const override;
    std::string TypeName() const override { return "CylinderCollider"; }
};

}  // namespace engine
