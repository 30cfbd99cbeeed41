#pragma once
// Assembly of a vehicle root: choosing its record (the slot's vehicle file, a computer
// template or a received vehicle string), creating its blocks one per kBlockInterval of game
// time (as many in a frame as are due), working
// out the figures once the last block stands, and saving the garage vehicle back to its file.
// A new assembly cancels one still running, with the blocks it made.
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_commit.h"

namespace engine {
class GameObject;
}

namespace game {

class VehicleController;
struct BlockFigures;

class VehicleAssembly {
public:
    static constexpr double kBlockInterval = 0.01;  // seconds between two created blocks
    static constexpr double kRecordDelay = 0.1;     // seconds from reading the record to the first block

    enum class State {
        Idle,        // nothing started yet
        Assembling,  // blocks are being created
        Complete,    // every block of the record stands (or there was no record: the bare cabin)
        Stopped,     // stopped at a block without an asset: only part of the record stands
    };

    explicit VehicleAssembly(VehicleController& owner) : owner_(owner) {}

    // Removes every block but the cabin, cancelling an assembly still running; unless clear,
    // then assembles the record again.
    void Load(bool clear);
    void Reload() { Load(false); }
    void ClearToCabin() { Load(true); }
    // Assembles the record (the asynchronous mode starts it once the opponent's string came).
    void Start();
    // The figures of the blocks standing now; the body becomes dynamic.
    void Collect();
    // Writes the vehicle to the current slot's file. Refused (false, nothing written) while the
    // vehicle is not completely assembled.
    bool Save();
    // Saves with store writes that move value along with the file, in one commit. A vehicle
    // still being built cannot be saved: the writes then land alone, as its next save will
    // hold the block they count.
    bool Save(const StoreWrites& writes);
    // The vehicle as Save() would write it: the blocks standing now, rounded to two decimals.
    SaveArrVehicle CurrentRecord();

    // Where the record comes from: the received string of the asynchronous mode's opponent,
    // the player's own vehicle file, a template under "VehicleAI/", or else the current slot.
    void SetVehicleString(std::string text) { vehicleString_ = std::move(text); }
    const std::string& vehicleString() const { return vehicleString_; }
    void SetCopiesPlayerVehicle(bool copies) { copiesPlayer_ = copies; }
    bool CopiesPlayerVehicle() const { return copiesPlayer_; }
    void SetTemplateName(std::string name) { templateName_ = std::move(name); }
    const std::string& templateName() const { return templateName_; }

    State state() const { return state_; }
    bool assembling() const { return state_ == State::Assembling; }
    bool figuresReady() const { return figuresReady_; }
    // The last assembly had no record or stopped at a block without an asset.
    bool failed() const { return failed_; }

private:
    engine::Routine CreateBlocks();
    std::optional<SaveArrVehicle> ChooseRecord(bool& fromString);
    bool CreateBlock(const SaveArrVehicle& record, size_t i);
    // Rocket turrets among the record's first entries.
    static int RocketsAmong(const SaveArrVehicle& record, size_t first);

    VehicleController& owner_;
    State state_ = State::Idle;
    bool figuresReady_ = false;
    bool failed_ = false;
    engine::RoutineId routine_;
    std::string vehicleString_;
    bool copiesPlayer_ = false;
    std::string templateName_;
};

// A placed block for the figure tally: its catalogue values, and wheel and weapon from the live
// components, which the scene may have set apart from the catalogue.
BlockFigures PlacedBlockFigures(engine::GameObject& block);

}  // namespace game
