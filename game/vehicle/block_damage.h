#pragma once
// Hits on the blocks of a running vehicle and their breaking off. The block that is hit
// subtracts; what happened goes to the battle's score listener, which scores from the
// attacker; a block at 0 leaves the vehicle as a loose body, and the vehicle re-checks what
// still hangs on the cabin.
#include <cstdint>

#include "game/core/damage_data.h"
#include "game/vehicle/score_listener.h"

namespace game {

class ConnectionPoint;
class VehicleController;

// A hit delivered to a block (weapons, explosions).
void ApplyDamage(ConnectionPoint& block, const DamageData& hit);
// A hit relayed by the online battle to every client.
void DamageBlockClient(ConnectionPoint& block, int32_t damage);
// Sets the strength directly; exactly 0 breaks the block off, other values are only stored.
void SetBlockHP(ConnectionPoint& block, int32_t value);
// Breaks the block off its vehicle.
void CreateRigidbody(ConnectionPoint& block);

// The vehicle as a hit on it is reported.
HitVehicle DescribeHitVehicle(const VehicleController& vehicle);

}  // namespace game
