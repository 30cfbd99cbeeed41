#pragma once
// The two texts an online vehicle uploads: the vehicle string of its file record and the block
// strength string (each block's starting strength and "|", in the same order, e.g. 40|40|25|).
#include <optional>
#include <string>

#include "game/core/save_arr_vehicle.h"

namespace game {

struct VehicleUploadStrings {
    std::string vehicle;
    std::string strengths;

    // From a vehicle file record (its totalBlock counts the cabin).
    static VehicleUploadStrings FromFileRecord(const SaveArrVehicle& record);
    // The strength string the catalogue gives the entries of a record; nothing when a name is
    // not in the catalogue.
    static std::optional<std::string> StartingStrengths(const SaveArrVehicle& record, size_t entries);
};

}  // namespace game
