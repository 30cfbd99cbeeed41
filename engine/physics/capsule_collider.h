#pragma once
// Capsule collider: height is the whole length including both caps; direction 0, 1, 2
// lays the capsule along the object's x, y or z axis.
#include "engine/physics/axial_collider.h"

namespace engine {

class CapsuleCollider : public AxialCollider {
public:
    CapsuleCollider() : CapsuleCollider(0.5f, 2.0f) {}
    CapsuleCollider(float radius, float height, int direction = 1)
        : AxialCollider(radius, height, direction) {}

    float Volume() const override;
    std::string TypeName() const override { return "CapsuleCollider"; }
};

}  // namespace engine
