#pragma once
// A change that moves value (money, owned blocks) and rewrites a slot's vehicle file is one
// store commit: the store writes and the new vehicle record, kept in the store as the slot's
// pending vehicle, land together. The file is then written from that record and the record
// cleared. A kill after the commit leaves the record behind, and the next start writes the
// file from it (RestorePending), so the store and the file never stay apart: no kill copies
// a block or loses one.
#include <filesystem>
#include <functional>

#include "game/core/save_arr_vehicle.h"

namespace game {

// Store writes that belong with a vehicle file, and how to take them back when the file
// cannot be written after all. Each returns false when a write was refused.
struct StoreWrites {
    std::function<bool()> apply;
    std::function<bool()> undo;
    explicit operator bool() const { return static_cast<bool>(apply); }
};

namespace vehicle_commit {

inline constexpr const char* kPendingKey = "pendingVehicle";
inline constexpr const char* kPendingSlotKey = "pendingVehicleSlot";

// Commits `writes.apply` with `record` as the pending vehicle of `slot`, writes the file,
// then clears the record. When the file cannot be written, `writes.undo` and the clearing
// land in one commit. True when the store and the file both hold the change; false (one log
// line) when neither does.
bool Commit(int slot, const SaveArrVehicle& record, const StoreWrites& writes);

// At start: the vehicle file of a change whose commit a kill separated from its file is
// written from the pending record, which is then cleared. True when a file was rewritten.
bool RestorePending();

}  // namespace vehicle_commit

}  // namespace game
