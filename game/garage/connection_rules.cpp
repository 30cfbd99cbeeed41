#include "game/garage/connection_rules.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "game/core/connection_point.h"

namespace connection_rules {

engine::Ray ConnectionRay(const engine::Transform& point) {
    return {point.position(), point.rotation() * engine::Vector3(-1, 0, 0)};
}

bool CastConnectionRay(const engine::Transform& point, engine::RaycastHit& hit) {
    const engine::Ray ray = ConnectionRay(point);
    return engine::Physics::Raycast(ray.origin, ray.direction, hit, kConnectionRayLength, kVehicleLayerMask);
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
