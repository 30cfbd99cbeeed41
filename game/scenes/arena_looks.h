#pragma once
// The looks of the two arenas.
#include "game/scenes/arena_builder.h"

namespace game {

ArenaLook DerbyLook();
ArenaLook MirrorLook();

}  // namespace game
