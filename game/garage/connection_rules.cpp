#include "game/garage/connection_rules.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "game/core/connection_point.h"

namespace game {

namespace connection_rules {

engine::Ray ConnectionRay(const engine::Transform& point) {
    return {point.position(), point.rotation() * engine::Vector3(-1, 0, 0)};
}

bool CastConnectionRay(const engine::Transform& point, engine::RaycastHit& hit) {
    const engine::Ray ray = ConnectionRay(point);
    // A neighbour's face touches the point exactly, and a ray that starts on or just off a
    // surface misses it (shapes keep a small margin); so the ray starts well behind the point,
    // inside the block itself, whose own parts are skipped.
    const engine::Vector3 origin = ray.origin - ray.direction * kRayBackOff;
    const ConnectionPoint* self = point.gameObject()->GetComponentInParent<ConnectionPoint>();
    const engine::Transform* own = self ? self->transform() : nullptr;
    for (const engine::RaycastHit& h : engine::Physics::RaycastAll(
             origin, ray.direction, kConnectionRayLength + kRayBackOff, kVehicleLayerMask)) {
        if (own && h.transform() && h.transform()->IsChildOf(own)) continue;
        hit = h;
        hit.distance = std::max(0.0f, h.distance - kRayBackOff);
        return true;
    }
    return false;
}

bool IsFreePoint(const engine::Transform& point) {
    engine::RaycastHit hit;
    return !CastConnectionRay(point, hit);
}

ConnectionPoint* BlockOf(const engine::RaycastHit& hit) {
    engine::GameObject* obj = hit.gameObject();
    return obj ? obj->GetComponent<ConnectionPoint>() : nullptr;
}

}  // namespace connection_rules

}  // namespace game
