#include "game/scenes/player_vehicle_spawn.h"

#include "engine/core/game_object.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

namespace game {

GameObject* SpawnPlayerVehicle(Vector3 position, Quaternion rotation) {
    GameObject* root = VehicleRootTemplate::Build(nullptr);
    root->SetName(kPlayerVehicleName);
    root->transform().SetPositionAndRotation(position, rotation);
    if (auto* vc = root->GetComponent<VehicleController>()) vc->SetPlayerVehicle(true);
    return root;
}

}  // namespace game
