#pragma once
// Beside the change messages the server really sends for the players' vehicles, what a naive
// scheme would send: every float of each vehicle's placement (position and rotation) to every
// player 60 times a second, written by the same encoder. Counted per server frame, against the
// frame's own time, for the report and the benchmark.
#include <cstdint>

#include "engine/core/world_system.h"

namespace engine {
class NetworkManager;
class World;
}  // namespace engine

namespace game {

class VehicleUpdateMeter : public engine::WorldSystem {
public:
    static constexpr double kNaiveRate = 60.0;  // snapshots per second

    VehicleUpdateMeter(engine::World& world, engine::NetworkManager& net);
    ~VehicleUpdateMeter() override;
    void EndFrame() override;

    // Seconds summed over every (vehicle, receiving player) pair: the streams of updates.
    double streamSeconds() const { return streamSeconds_; }
    double naiveBytes() const { return naiveBytes_; }

private:
    engine::World& world_;
    engine::NetworkManager& net_;
    double streamSeconds_ = 0;
    double naiveBytes_ = 0;
};

}  // namespace game
