#pragma once
// What a vehicle root does after blocks broke off or were removed: it forgets them, breaks off
// every block no longer joined to the cabin (the running connection check), and recounts the
// mass, drive and steering.
#include "engine/core/routine.h"
#include "engine/math/math.h"

namespace game {

class VehicleController;
class ConnectionPoint;

class VehicleBreakage {
public:
    static constexpr float kJoinDistance = 0.1f;   // connection points this close are joined
    static constexpr double kForgetDelay = 0.1;    // seconds before broken blocks are forgotten
    static constexpr double kRecountDelay = 0.5;   // seconds before mass and drive are recounted
    static constexpr double kLinkCheckTime = 1.0;  // seconds the blocks have to report themselves joined

    explicit VehicleBreakage(VehicleController& owner) : owner_(owner) {}

    // A block broke off: forget it and check the links; recount unless the vehicle is networked.
    void AfterBlockBrokeOff(bool networked);
    // The garage removed a block: forget it.
    void ForgetRemovedBlocks();
    // Starts the running connection check (never in the garage, never twice at once).
    void CheckLinksToCabin();
    // First block from entry 1 on that is attached, unmarked and joined at point p: it has a
    // connection point near p, or has none and stands near p. Null when none.
    ConnectionPoint* FindJoinedAt(engine::Vector3 p) const;

    bool linkCheckRunning() const { return linkCheckRunning_; }

private:
    engine::Routine ForgetBroken();
    engine::Routine Recount(bool networked);
    engine::Routine LinkCheck();

    VehicleController& owner_;
    bool linkCheckRunning_ = false;
};

}  // namespace game
