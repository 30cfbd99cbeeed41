/*
 * Turns a vehicle into a saved record and writes that record as a JSON file. RecordOf reads the
 * live blocks and Write needs only the finished record, so the vehicle is not touched during file
 * work. Write reports failure as text, and an empty optional means success.
 */
#include "game/modes/ai_vehicle_store.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/game_object.h"
#include "game/core/atomic_file.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game::ai_vehicle_store {

bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

SaveArrVehicle RecordOf(VehicleController& vehicle) {
    VehicleBlocks& blocks = vehicle.blocks();
    // Blocks being destroyed leave the list first, so neither the loop nor the total below counts
    // them.
    blocks.DropBeingDestroyed();
    SaveArrVehicle record;
    for (size_t i = 1; i < blocks.count(); ++i) {
        GameObject* obj = blocks.blocks()[i].get();
        if (!obj) continue;
        const Vector3 p = obj->transform().localPosition();
        const Quaternion q = obj->transform().localRotation();
        auto r = [](float v) { return SaveArrVehicle::Round2(v); };
        record.Append(obj->name(), {r(p.x), r(p.y), r(p.z)}, Quaternion(r(q.w), r(q.x), r(q.y), r(q.z)));
    }
    // The total includes entry 0, which the loop skips: a cabin with four live blocks appends four
    // entries and stores 5.
    record.totalBlock = static_cast<int32_t>(blocks.count());
    return record;
}

std::optional<std::string> Write(const SaveArrVehicle& record, std::string_view name,
                                 const std::filesystem::path& folder) {
    // The checks run before any disk access, so a bad name or a failed conversion leaves no folder
    // behind.
    if (!IsPlainName(name)) return "not a plain vehicle name: letters, digits, '_' and '-' only";
    auto text = record.ToJson();
    if (!text) return text.error();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return folder.string() + ": " + ec.message();
    return AtomicFile::Write(folder / (std::string(name) + ".json"), *text);
}

}  // namespace game::ai_vehicle_store
