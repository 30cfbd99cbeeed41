/*
 * Finds an object's first component that implements the firing interface and is not being
 * destroyed, whatever its concrete class.
 */
#include "game/vehicle/sync_vehicle_fire.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

SyncVehicleFire* SyncVehicleFire::On(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (auto* s = dynamic_cast<SyncVehicleFire*>(c.get()); s && !c->IsPendingDestroy()) return s;
    return nullptr;
}

}  // namespace game
