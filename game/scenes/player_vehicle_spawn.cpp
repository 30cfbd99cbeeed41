/*
 * Builds a vehicle root from the template, names and places it, then marks its controller as the
 * player's.
 */
#include "game/scenes/player_vehicle_spawn.h"

#include "engine/core/game_object.h"
#include "game/modes/computer_driver.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

namespace game {

GameObject* SpawnPlayerVehicle(Vector3 position, Quaternion rotation) {
    GameObject* root = VehicleRootTemplate::Build(nullptr);
    root->SetName(kPlayerVehicleName);
    root->transform().SetPositionAndRotation(position, rotation);
    // A root without a controller is still returned, named and placed, but gets neither the player
    // flag nor the driver.
    if (auto* vc = root->GetComponent<VehicleController>()) {
        vc->SetPlayerVehicle(true);
        // The HUD's auto-battle switch hands the wheel to the computer driver.
        ComputerDriver::Attach(*vc);
    }
    return root;
}

}  // namespace game
