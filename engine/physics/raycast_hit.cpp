/*
 * Finds the hit collider's object and transform, giving null when the hit holds no collider.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider ? &collider->gameObject()->transform() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

}  // namespace engine
