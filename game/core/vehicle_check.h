#pragma once
// Figures and problems of a vehicle record, worked out from the catalogue alone (no scene,
// no physics): what the garage and the vehicle-tool show before a vehicle is built.
//
// Two blocks are joined when a connection point of one lies within kJoinDistance of a
// connection point of the other in vehicle space; a block without connection points joins
// through its own origin (the face it hangs by). The cabin stands at the vehicle origin.
// A block whose placement centre lies inside another block's collider, or that stands in a direction its
// kind does not allow, is refused as the garage refuses it (vehicle_overlap).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_figures.h"

namespace game {

struct VehicleBlockInfo {
    int serialNumber = 0;  // 0 is the cabin, else entry index + 1
    std::string name;
    engine::Vector3 position{0};
    bool known = false;
    bool reached = false;
};

struct VehicleProblem {
    enum class Kind { UnknownBlock, NotReached, Overload, Collision, Direction };
    Kind kind;
    int serialNumber = -1;  // -1: the vehicle as a whole
    std::string text;
};

struct VehicleReport {
    std::vector<VehicleBlockInfo> blocks;  // the cabin first
    VehicleFigures figures;
    std::vector<VehicleProblem> problems;
    bool ok() const { return problems.empty(); }
};

class VehicleCheck {
public:
    static constexpr float kJoinDistance = 0.1f;

    // fromString: the record came from a vehicle string (its totalBlock counts entries).
    static VehicleReport Check(const SaveArrVehicle& record, bool fromString);
};

}  // namespace game
