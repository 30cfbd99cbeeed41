#pragma once
// Storing a vehicle as a built-in computer vehicle: the record is made as the garage saves a
// vehicle and written as "<folder>/<name>.json". The name comes from a text input, so only
// plain file-name characters are taken: it can never reach outside the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/save_arr_vehicle.h"

namespace game {

class VehicleController;

namespace ai_vehicle_store {

inline constexpr const char* kNoNameLog = "Нету имени!";
inline constexpr const char* kTooFewBlocksLog = "Недостаточно блоков для сохранения!";
inline constexpr const char* kSavedLog = "Сохранено... ";
inline constexpr const char* kFolder = "Resources/VehicleAI";  // under the data folder
inline constexpr size_t kMaxNameLength = 64;

// Letters, digits, '_' and '-' (not first), 1 to kMaxNameLength of them, and no name a
// system keeps for a device (con, prn, aux, nul, com0-9, lpt0-9, in any case).
bool IsPlainName(std::string_view name);
// The file in `folder` that the asset look-up would find for `name`: the same name in any
// case, or nothing.
std::optional<std::filesystem::path> ExistingFile(const std::filesystem::path& folder, std::string_view name);
// The record of a vehicle's standing blocks (entry 0, the cabin, is not written; vanished
// blocks are dropped); positions and rotations rounded to two decimals.
SaveArrVehicle RecordOf(VehicleController& vehicle);
// Writes the record to folder/name.json. A vehicle of that name (in any case) is replaced only
// when `replace` is set, and then under its own spelling, so one name never has two files.
// An error text, or nothing when written.
std::optional<std::string> Write(const SaveArrVehicle& record, std::string_view name,
                                 const std::filesystem::path& folder, bool replace);

}  // namespace ai_vehicle_store
}  // namespace game
