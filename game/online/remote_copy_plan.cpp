/*
 * Turns a vehicle string and a strength string into the list of blocks a remote copy builds. Make
 * reads both, pairs record i with strength entry i and keeps the records whose strength is above
 * 0; Find then looks a block up by its serial number.
 */
#include "game/online/remote_copy_plan.h"

#include <charconv>

#include "game/core/vehicle_string.h"

namespace game {

std::vector<int32_t> RemoteCopyPlan::ReadStrengths(std::string_view strengths) {
    std::vector<int32_t> out;
    size_t at = 0;
    while (at < strengths.size()) {
        size_t bar = strengths.find('|', at);
        if (bar == std::string_view::npos) bar = strengths.size();
        const std::string_view field = strengths.substr(at, bar - at);
        int32_t value = 0;
        // The whole field must be used up, so "100|12a||7" gives 100, 0, 0, 7, and a number too
        // large for 32 bits also gives 0. The zeros hold the place, so later entries stay with
        // their records.
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        // An entry that is not a whole number builds nothing.
        out.push_back(error == std::errc() && end == field.data() + field.size() && !field.empty() ? value
                                                                                                   : 0);
        at = bar + 1;
    }
    return out;
}

RemoteCopyPlan RemoteCopyPlan::Make(std::string_view vehicleString, std::string_view strengths) {
    RemoteCopyPlan plan;
    if (vehicleString.empty()) return plan;
    ReadResult<SaveArrVehicle> read = VehicleString::Read(vehicleString);
    if (!read.ok()) {
        plan.refusal = read.error();
        return plan;
    }
    const SaveArrVehicle& record = *read;
    const std::vector<int32_t> entries = ReadStrengths(strengths);
    plan.records = record.EntryCount();
    for (size_t i = 0; i < plan.records; ++i) {
        const int32_t strength = i < entries.size() ? entries[i] : 0;
        // With three records and strengths "100|0|50", records 0 and 2 are kept with serials 1 and
        // 3, while the record count stays 3. Entries beyond the last record are ignored.
        if (strength <= 0) continue;
        Block b;
        b.record = i;
        b.serial = static_cast<int32_t>(i + 1);
        b.name = record.nameBlock[i];
        b.strength = strength;
        b.position = record.Position(i);
        b.rotation = record.Rotation(i);
        plan.blocks.push_back(std::move(b));
    }
    return plan;
}

const RemoteCopyPlan::Block* RemoteCopyPlan::Find(int32_t serial) const {
    for (const Block& b : blocks)
        if (b.serial == serial) return &b;
    return nullptr;
}

}  // namespace game
