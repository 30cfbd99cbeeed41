#pragma once
// The life of a vehicle root: the cabin watch (the vehicle's strength follows its cabin's),
// respawning on the ground, the online exit and the destruction of the vehicle.
#include "engine/core/routine.h"
#include "game/core/damage_data.h"

namespace game {

class VehicleController;

class VehicleLife {
public:
    static constexpr float kFallHeight = -20.0f;  // below this the vehicle is put back
    static constexpr float kProbeHeight = 50.0f;  // the respawn ray starts this high
    static constexpr float kProbeLength = 60.0f;
    static constexpr float kLiftAboveGround = 1.0f;  // respawned this far above the hit point
    static constexpr float kNoGroundHeight = 1.0f;   // respawn height when no ground was found
    static constexpr float kRespawnPause = 5.0f;     // seconds the respawn button stays hidden
    static constexpr float kRemoveDelay = 1.0f;      // seconds from destruction to removal

    explicit VehicleLife(VehicleController& owner) : owner_(owner) {}

    // Every frame, once the cabin is known.
    void WatchCabin();
    // Puts the vehicle back on the ground when asked (resp) or when it fell below kFallHeight.
    void Respawn(bool resp);
    // The online pause menu's exit: a networked vehicle destroys itself.
    void LeaveOnline();

    bool destroyed() const { return destroyed_; }
    void Revive() { destroyed_ = false; }
    // Seconds from destruction to removal of the root (a practice target stays as a wreck).
    void SetRemoveDelay(float seconds) { removeDelay_ = seconds; }
    // The last hit that took strength off one of its blocks: its end is credited to that
    // hit's attacker, whatever broke the cabin off at last (a hit, or the link check).
    void RememberHit(const DamageData& hit) { lastHit_ = hit; }
    const DamageData& lastHit() const { return lastHit_; }

private:
    void Destroy();
    engine::Routine RespawnButtonPause();

    VehicleController& owner_;
    bool destroyed_ = false;
    float removeDelay_ = kRemoveDelay;
    DamageData lastHit_;
};

}  // namespace game
