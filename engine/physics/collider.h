#pragma once
// Base of every collider. A collider belongs to the nearest Rigidbody on its own object or
// up its hierarchy and then is one part of that body's compound shape; without one it is
// static scenery. It collides on its object's layer; a trigger only reports overlaps.
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/physic_material.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderRecord;
}

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // Offset of the shape in its object's space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);

    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& value);

    // The body this collider is part of, or null for scenery.
    Rigidbody* attachedRigidbody() const;

    // Solid volume of the shape at its object's scale; weights the automatic centre of mass.
    virtual float Volume() const = 0;

    void Inspect(Inspector& out) const override;
    std::string TypeName() const override { return "Collider"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    // Size or kind of the shape changed: the world rebuilds it.
    void ShapeChanged();
    Vector3 ScaleOfObject() const;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::ColliderRecord;
    physics_detail::ColliderRecord* record_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Vector3 center_{0};
    PhysicMaterial material_;
    bool isTrigger_ = false;
};

}  // namespace engine
