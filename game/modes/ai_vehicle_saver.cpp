/*
 * Saves the assembled vehicle under the name typed by the player. Name and block count are checked
 * before anything is written, and each refusal is logged and returns false.
 */
#include "game/modes/ai_vehicle_saver.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/modes/ai_vehicle_store.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

bool AIVehicleSaver::SaveAIVehicle() {
    namespace store = ai_vehicle_store;
    const std::string name = inputName ? inputName->text() : std::string();
    if (name.empty()) {
        Log::Info(store::kNoNameLog);
        return false;
    }
    VehicleController* vehicle = vehicleControll.get();
    // Vanished blocks are dropped before counting, so they neither help reach the minimum of two
    // nor enter the record.
    if (vehicle) vehicle->blocks().DropVanished();
    if (!vehicle || vehicle->blocks().count() < 2) {
        Log::Info(store::kTooFewBlocksLog);
        return false;
    }
    const SaveArrVehicle record = store::RecordOf(*vehicle);
    // Write returns an error when it fails, so entering this branch means the vehicle was not
    // saved.
    if (auto error = store::Write(record, name, Platform::persistentDataPath() / store::kFolder, true)) {
        Log::Warning("Машина " + name + " не сохранена: " + *error);
        return false;
    }
    Log::Info(store::kSavedLog + name);
    return true;
}

}  // namespace game
