#pragma once
// The vehicle file of the current garage slot: "Vehicle" + slot + ".json" in the data folder.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_commit.h"

namespace game {

class SaveLoadData : public engine::Component {
public:
    // The instance created last; every other class reaches the vehicle file through it.
    static SaveLoadData* Current() { return current_; }

    ~SaveLoadData() override;

    // The data folder joined with "Vehicle" + "changePlace" + ".json".
    std::filesystem::path GetFilepath() const;
    static std::filesystem::path FilepathForSlot(int slot);
    // Writes the record atomically, replacing the earlier file. A failure (the record cannot
    // be written, no space, no folder) is logged and returns false; the old file stays whole.
    bool SaveData(const SaveArrVehicle& saveArr);
    // The same, with store writes that move value along with the file, in one commit
    // (vehicle_commit::Commit): both hold the change or neither does.
    bool SaveData(const SaveArrVehicle& saveArr, const StoreWrites& writes);
    // The current slot's record, or nothing when there is no file. An unreadable file also
    // gives nothing, with one log line; a damaged one is moved aside (AtomicFile::MoveAside).
    std::optional<SaveArrVehicle> LoadData() const;

    std::string TypeName() const override { return "SaveLoadData"; }

protected:
    // Also clears the data folder of temporary files that killed writes left, and writes the
    // vehicle file of a change a kill cut off after its store commit.
    void Awake() override;

private:
    static inline SaveLoadData* current_ = nullptr;
};

}  // namespace game
