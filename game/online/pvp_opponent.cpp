/*
 * Hands an opponent's vehicle string to a vehicle's assembly, puts the opponent's name on its
 * driver and floating bar, and then starts the assembly; a separate call reads such a string into
 * a record without touching a vehicle.
 */
#include "game/online/pvp_opponent.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/vehicle_string.h"
#include "game/modes/pvp_opponent_driver.h"
#include "game/vehicle/vehicle_controller.h"

namespace game::opponents {

void PvpOpponent::SetPvpData(VehicleController& vehicle, const std::string& vehicleData,
                             const std::string& nameUserVehicle) {
    vehicle.assembly().SetVehicleString(vehicleData);
    // The cast gives null for a missing driver as well as for one of another kind; the vehicle is
    // then still built, and its driver gets no name.
    if (auto* driver = dynamic_cast<PvpOpponentDriver*>(vehicle.driver()))
        driver->SetUserName(nameUserVehicle);
    // A floating bar that carries a caption shows the name there.
    if (engine::GameObject* canvas = vehicle.targeting().strengthBar();
        canvas && canvas->transform().childCount() > 1)
        if (auto* text = canvas->transform().GetChild(1)->gameObject()->GetComponent<engine::ui::Text>())
            text->text = nameUserVehicle;
    vehicle.assembly().Start();
}

std::optional<SaveArrVehicle> PvpOpponent::CreatePvpAI(const std::string& vehicleData) {
    return VehicleString::ReadOrLog(vehicleData);
}

}  // namespace game::opponents
