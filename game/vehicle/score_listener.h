#pragma once
// Who hears what happens to vehicles in a battle: every hit on a block, every block shot
// down and every vehicle's end. The battle's registry implements it and scores from the
// attacker a hit carries; outside a battle (the garage) nobody listens.
#include <string>

#include "game/core/damage_data.h"

namespace game {

// The vehicle a hit landed on, as the vehicle itself tells it.
struct HitVehicle {
    std::string name;            // its object name
    bool computer = false;       // computer-driven and not the player's own
    bool networked = false;      // another player's vehicle online: the hit is only reported
    bool playerVehicle = false;  // the local player's own vehicle
};

// What the hit did to its block.
struct BlockHit {
    bool shotDown = false;  // broke the block off (online: will, once the relay comes back)
    bool cabin = false;     // the block is the vehicle's cabin
};

class ScoreListener {
public:
    virtual ~ScoreListener() = default;

    // A hit on one block of `target`.
    virtual void OnHit(const HitVehicle& target, const DamageData& hit, BlockHit result) = 0;
    // `victim` is destroyed. `lastHit` is the hit that broke its cabin off; its attacker is
    // empty when no hit did (a fall, the clean-up of a cabin left alone, leaving online).
    virtual void OnKill(const HitVehicle& victim, const DamageData& lastHit) = 0;

    // The scene's listener, or null.
    static ScoreListener* Current() { return current_; }
    static void SetCurrent(ScoreListener* listener) { current_ = listener; }
    // Clears the scene's listener if it is this one.
    static void Forget(const ScoreListener* listener) {
        if (current_ == listener) current_ = nullptr;
    }

private:
    static inline ScoreListener* current_ = nullptr;
};

}  // namespace game
