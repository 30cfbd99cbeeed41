/*
 * Latches a flag when a collider on the vehicle layer enters; other layers are ignored, and
 * leaving the zone doesn't reset it.
 */
#include "game/modes/checker_point.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/block_definition.h"
#include "game/core/vehicle_layer.h"

namespace game {

void CheckerPoint::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() == kVehicleLayer) checkerPoint = true;
}

void CheckerPoint::Inspect(engine::Inspector& out) const {
    out.Field("checkerPoint", checkerPoint);
}

}  // namespace game
