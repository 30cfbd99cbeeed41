#pragma once
// Sphere collider; under a non-uniform scale the largest axis sets the radius.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vector3 center = Vector3(0)) : radius_(radius) {
        SetCenter(center);
    }

    float radius() const { return radius_; }
    void SetRadius(float value);

    float Volume() const override;
    std::string TypeName() const override { return "SphereCollider"; }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
