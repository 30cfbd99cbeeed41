#pragma once
// Box collider: size is the full edge lengths in the object's space.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vector3 size, Vector3 center = Vector3(0)) : size_(size) { SetCenter(center); }

    Vector3 size() const { return size_; }
    void SetSize(Vector3 value);

    float Volume() const override;
    std::string TypeName() const override { return "BoxCollider"; }

private:
    Vector3 size_{1};
};

}  // namespace engine
