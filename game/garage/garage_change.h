#pragma once
// One change of the garage as the store and the vehicle file see it: the vehicle before and
// after, and by how much the money, the owned blocks and the daily-task counters moved. The
// build history and blueprints apply changes forward and back through here, each as one
// store commit that also holds the new vehicle until its file is written (vehicle_commit).
#include <map>
#include <optional>
#include <string>

#include "game/core/save_arr_vehicle.h"

namespace game {

class GarageContext;

// What a step may move, read at one moment.
struct GarageState {
    SaveArrVehicle vehicle;
    int money = 0;
    std::map<std::string, int, std::less<>> counts;  // owned blocks per kind, daily-task counters

    // The vehicle as it stands, the wallet, every catalogue block's stock and the counters.
    static GarageState Capture(GarageContext& context);
};

enum class ChangeResult {
    Done,
    NoMoney,  // the wallet would go below zero (a sale undone, a purchase redone)
    NoStock,  // a block that is no longer owned would be taken
    Refused,  // the store or the file could not be written; nothing changed
};

struct GarageChange {
    SaveArrVehicle before, after;
    int money = 0;                                   // after - before
    std::map<std::string, int, std::less<>> counts;  // after - before, only what moved

    // Nothing when the two states are the same.
    static std::optional<GarageChange> Between(const GarageState& before, const GarageState& after);
    bool VehicleChanged() const;

    // Moves the store and the file forward (to `after`) or back (to `before`), then rebuilds
    // the vehicle from the file. Money and stock must stay at zero or above; a daily-task
    // counter that a new period already reset stays at zero.
    ChangeResult Apply(GarageContext& context, bool forward) const;
};

bool IsDailyTaskCounter(std::string_view key);
bool SameVehicle(const SaveArrVehicle& a, const SaveArrVehicle& b);

}  // namespace game
