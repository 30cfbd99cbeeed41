#pragma once
// The short ray casts by which garage blocks find their neighbours: from a connection point
// along its own -X (out of the block), against the vehicle layer only.
#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/vehicle_layer.h"

namespace engine {
class Transform;
}

namespace game {

class ConnectionPoint;

namespace connection_rules {

inline constexpr float kConnectionRayLength = 0.15f;
inline constexpr float kRayBackOff = 0.1f;
inline constexpr float kPointerRayLength = 50.0f;

// The connection ray of a point: its world position along its world -X.
engine::Ray ConnectionRay(const engine::Transform& point);
// The nearest collider of another block within kConnectionRayLength of the point along its
// ray (a face touching the point counts, at distance 0).
bool CastConnectionRay(const engine::Transform& point, engine::RaycastHit& hit);
// Nothing on the vehicle layer within reach of the point: a block may be attached there.
bool IsFreePoint(const engine::Transform& point);
// The block component on the object a ray hit, or null.
ConnectionPoint* BlockOf(const engine::RaycastHit& hit);

}  // namespace connection_rules

}  // namespace game
