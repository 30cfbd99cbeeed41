#pragma once
// Whether a recorded battle is being played back. While it is, the battle builds the recorded
// vehicle instead of the slot's file, and nothing the battle pays or counts leaves the run:
// vehicle files are not written and analytics events are not sent.
#include <optional>

#include "game/core/save_arr_vehicle.h"

namespace game {

class ReplayRun {
public:
    static bool active() { return active_; }
    // The recorded vehicle; nothing when the recording had none (the bare cabin).
    static const std::optional<SaveArrVehicle>& vehicle() { return vehicle_; }
    static void Begin(std::optional<SaveArrVehicle> vehicle) {
        active_ = true;
        vehicle_ = std::move(vehicle);
    }
    static void End() {
        active_ = false;
        vehicle_.reset();
    }

private:
    static inline bool active_ = false;
    static inline std::optional<SaveArrVehicle> vehicle_;
};

}  // namespace game
