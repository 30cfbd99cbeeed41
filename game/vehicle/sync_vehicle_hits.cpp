/*
 * Looks up the receiver of block reports, either by searching an object's components or by testing
 * one component already at hand.
 */
#include "game/vehicle/sync_vehicle_hits.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

SyncVehicleHits* SyncVehicleHits::On(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (auto* s = dynamic_cast<SyncVehicleHits*>(c.get()); s && !c->IsPendingDestroy()) return s;
    return nullptr;
}

SyncVehicleHits* SyncVehicleHits::Of(engine::Component* component) {
    // Null is ruled out before the pending-destroy test dereferences the pointer.
    if (!component || component->IsPendingDestroy()) return nullptr;
    return dynamic_cast<SyncVehicleHits*>(component);
}

}  // namespace game
