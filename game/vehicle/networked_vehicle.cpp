/*
 * Finds the networked side of a vehicle by casting its components to the interface, passing over
 * those already being destroyed.
 */
#include "game/vehicle/networked_vehicle.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

NetworkedVehicle* NetworkedVehicle::On(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (auto* n = dynamic_cast<NetworkedVehicle*>(c.get()); n && !c->IsPendingDestroy()) return n;
    return nullptr;
}

}  // namespace game
