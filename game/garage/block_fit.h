#pragma once
// The garage's tests of one block: whether it collides where it stands or breaks its turn
// limits, which blocks it reaches through its connection points, and the red flash of a block
// that hangs on nothing.
#include "engine/core/routine.h"

namespace game {

class ConnectionPoint;

// The block overlaps another (not its own parts) or stands outside its allowed turn.
bool CollisionBlock(const ConnectionPoint& block);
// Marks the block and every block reached from it through connection points.
void CheckConnect(ConnectionPoint& block);
// Tints the block red for a few seconds.
void ChangeMaterial(ConnectionPoint& block);

}  // namespace game
