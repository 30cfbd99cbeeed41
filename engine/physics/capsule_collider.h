#pragma once
// Capsule collider: height is the whole length including both caps; direction 0, 1, 2
// lays the capsule along the object's x, y or z axis.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1) : radius_(radius), height_(height), direction_(direction) {}

    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float value);
    void SetHeight(float value);
    void SetDirection(int axis);

    float Volume() const override;
    std::string TypeName() const override { return "CapsuleCollider"; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
