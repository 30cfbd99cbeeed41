/*
 * Finds the save file of the slot stored in the player preferences, parses it into a vehicle
 * record and writes that record as a vehicle string. ToFormString builds on LoadData and passes
 * its empty result on. SendVehicle does not read the file: it sends the string its caller hands
 * over, together with the stored uid.
 */
#include "game/online/json_handler.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/pref_keys.h"
#include "game/core/save_load_data.h"
#include "game/core/vehicle_string.h"
#include "game/online/opponent_client_send.h"

namespace game::opponents {

std::optional<SaveArrVehicle> JsonHandler::LoadData() {
    const auto path = SaveLoadData::FilepathForSlot(engine::PlayerPrefs::GetInt(keys::changePlace));
    std::ifstream in(path, std::ios::binary);
    // A missing file ends quietly here, while one that does not parse is logged with its path.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    auto record = SaveArrVehicle::FromJson(text.str());
    if (!record) {
        engine::Log::Warning(path.string() + ": " + record.error());
        return std::nullopt;
    }
    return std::move(record).TakeOptional();
}

std::optional<std::string> JsonHandler::ToFormString() {
    auto record = LoadData();
    if (!record) {
        // Also reached when the file exists but did not parse, after LoadData's own warning.
        engine::Log::Info("File not found!!");
        return std::nullopt;
    }
    return VehicleString::Write(*record, false);
}

void JsonHandler::SendVehicle(Client& client, const std::string& vehicleData, int32_t strength) {
    ClientSend::SendVehicle(client, engine::PlayerPrefs::GetString(keys::uid), vehicleData, strength,
                            engine::Platform::applicationIdentifier());
}

}  // namespace game::opponents
