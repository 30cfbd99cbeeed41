#pragma once
// The current garage slot's vehicle file as the vehicle string an upload carries.
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/save_arr_vehicle.h"

namespace game::opponents {

class Client;

class JsonHandler {
public:
    // The file of the slot "changePlace", or nothing when it does not exist or cannot be read.
    static std::optional<SaveArrVehicle> LoadData();
    // Every entry of that file as a vehicle string; nothing (logging "File not found!!")
    // without a file.
    static std::optional<std::string> ToFormString();
    // Packet 2 with the stored uid, the string and the strength.
    static void SendVehicle(Client& client, const std::string& vehicleData, int32_t strength);
};

}  // namespace game::opponents
