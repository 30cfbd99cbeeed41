/*
 * Turns a live vehicle into a record and stores it as a JSON file under a checked name. RecordOf
 * reads the standing blocks into the record, and Write takes it from there: name check, search for
 * a file of that name, conversion to text, folder, file. Each step of Write can end it with an
 * error text, so an empty result is the only sign of success.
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

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsDeviceName(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower == "con" || lower == "prn" || lower == "aux" || lower == "nul") return true;
    // Exactly four characters are needed, so "COM7" is refused while "com10" and "comet" pass.
    return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) &&
           std::isdigit(static_cast<unsigned char>(lower[3]));
}
}  // namespace

bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '-' || IsDeviceName(name))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters: isalnum is undefined for the negative values a plain char can hold.
        // Dots and slashes fail here, which keeps the name a single path component.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

std::optional<std::filesystem::path> ExistingFile(const std::filesystem::path& folder,
                                                  std::string_view name) {
    const std::string wanted = Lower(std::string(name) + ".json");
    std::error_code ec;
    // With the error code passed in, a folder that can't be opened gives an empty range, so a
    // missing folder counts as having no such file.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (Lower(entry.path().filename().string()) == wanted) return entry.path();
    return std::nullopt;
}

SaveArrVehicle RecordOf(VehicleController& vehicle) {
    VehicleBlocks& blocks = vehicle.blocks();
    // Must run before the loop and before count() is read below, or blocks already on their way
    // out would be stored and counted.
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
    // Counts entry 0 too, though it is not appended: a cabin with five blocks gives a total of 6
    // and five appended entries.
    record.totalBlock = static_cast<int32_t>(blocks.count());
    return record;
}

std::optional<std::string> Write(const SaveArrVehicle& record, std::string_view name,
                                 const std::filesystem::path& folder, bool replace) {
    if (!IsPlainName(name))
        return "not a plain vehicle name: letters, digits, '_' and '-' (not first), and no device name";
    const std::optional<std::filesystem::path> existing = ExistingFile(folder, name);
    if (existing && !replace)
        return "a vehicle named " + existing->stem().string() + " is there already (--replace replaces it)";
    // Converted before the disk is touched, so a record that fails here creates no folder.
    auto text = record.ToJson();
    if (!text) return text.error();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return folder.string() + ": " + ec.message();
    return AtomicFile::Write(existing ? *existing : folder / (std::string(name) + ".json"), *text);
}

}  // namespace game::ai_vehicle_store
