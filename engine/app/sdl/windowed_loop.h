#pragma once
// The main loop with a window: real frame time, events in, a picture out each frame.
#include "engine/app/headless_loop.h"

namespace engine {

class Frontend;
class World;

// Runs until the window closes or a limit of `limits` is reached (frameTime is ignored:
// frames take as long as they really take, capped by the world).
RunSummary RunWindowed(World& world, Frontend& frontend, const LoopLimits& limits);

}  // namespace engine
