#pragma once
// The asynchronous mode's opponent: a computer-driven vehicle root built from the vehicle string
// the opponent service sent.
#include <optional>
#include <string>

#include "game/core/save_arr_vehicle.h"

namespace game {
class VehicleController;
}

namespace game::opponents {

class PvpOpponent {
public:
    // Hands the string and the shown name to the root and starts building it block by block.
    static void SetPvpData(VehicleController& vehicle, const std::string& vehicleData,
                           const std::string& nameUserVehicle);
    // The string as a vehicle record (totalBlock: its entries), or nothing when it is refused.
    static std::optional<SaveArrVehicle> CreatePvpAI(const std::string& vehicleData);
};

}  // namespace game::opponents
