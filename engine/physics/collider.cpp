/*
 * Ties a collider's life to the physics world: enabling registers it, while disabling, destroying
 * or deleting it removes it. Setters store their value and, where the shape is affected, notify
 * the world; before the first enable there is no world to tell.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnEnable() {
    // Looked up on the first enable and kept after disabling, so removal can be requested more
    // than once for one collider.
    if (!world_) world_ = &PhysicsWorld::Of(*gameObject()->world());
    world_->AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnTransformParentChanged() {
    // A new parent can put a different body above this collider.
    if (world_) world_->MarkStructureDirty();
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& value) {
    material_ = value;
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(this);
}

Vector3 Collider::ScaleOfObject() const {
    Vector3 s = gameObject()->transform().lossyScale();
    // Mirrored objects have negative factors; -2 counts as 2, so mirroring does not flip the sign
    // of a volume.
    return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object; inactive or disabled bodies are passed over in favour
    // of one higher up.
    for (const Transform* t = &gameObject()->transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

void Collider::Inspect(Inspector& out) const {
    out.Field("isTrigger", isTrigger_);
    out.Field("center", center_);
    out.Field("enabled", enabled());
}

}  // namespace engine
