// Reach test of a running vehicle: which blocks still hang on the cabin, by distances
// between connection points at the moment of the test.
#include "engine/core/game_object.h"
#include "game/core/connection_point.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void ConnectionPoint::CheckCon() {
    if (checkLinkBlock || blockHP <= 0) return;
    checkLinkBlock = true;
    auto* root = dynamic_cast<VehicleController*>(vehicle.get());
    if (!root) return;
    for (engine::Transform* q : pointConnection) {
        if (!q) continue;
        if (ConnectionPoint* next = root->breakage().FindJoinedAt(q->position())) next->CheckCon();
    }
}

}  // namespace game
