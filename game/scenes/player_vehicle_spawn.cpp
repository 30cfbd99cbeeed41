/*
 * Builds the vehicle root, names and places it, and gives its controller a replay driver while a
 * replay is playing or the player's driver otherwise, with a computer driver standing by.
 */
#include "game/scenes/player_vehicle_spawn.h"

#include "engine/core/game_object.h"
#include "game/modes/computer_driver.h"
#include "game/modes/replay_driver.h"
#include "game/modes/replay_session.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

namespace game {

GameObject* SpawnPlayerVehicle(Vector3 position, Quaternion rotation) {
    GameObject* root = VehicleRootTemplate::Build(nullptr);
    root->SetName(kPlayerVehicleName);
    root->transform().SetPositionAndRotation(position, rotation);
    // A root without a controller is still returned, but gets no driver.
    if (auto* vc = root->GetComponent<VehicleController>()) {
        if (ReplaySession::Get().playing())
            vc->SetDriver(std::make_unique<ReplayDriver>());
        else
            vc->SetDriver(std::make_unique<PlayerDriver>());
        // The HUD's auto-battle switch hands the wheel to the computer driver.
        vc->SetStandIn(std::make_unique<ComputerDriver>());
    }
    return root;
}

}  // namespace game
