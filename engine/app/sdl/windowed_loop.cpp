/*
 * Drives the world and the frontend in lockstep: each pass checks the limits, takes in events,
 * steps the world by the measured time and then renders the result.
 */
#include "engine/app/sdl/windowed_loop.h"

#include <algorithm>
#include <chrono>

#include "engine/app/frontend.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

RunSummary RunWindowed(World& world, Frontend& frontend, const LoopLimits& limits) {
    RunSummary s;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    const double startTime = Time::time;
    for (;;) {
        // Negative limits are off; a frame limit of 0 leaves before any event is polled or frame
        // drawn.
        if (limits.frames >= 0 && s.frames >= limits.frames) break;
        // Counts game time, not wall time.
        if (limits.seconds >= 0 && Time::time - startTime >= limits.seconds) break;
        if (limits.keepGoing && !limits.keepGoing()) break;
        if (!frontend.PollEvents()) break;
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // The first frame and long stalls (a dragged window) count as one normal frame.
        if (s.frames == 0 || dt <= 0) dt = 1.0f / 60.0f;
        // A 2 s stall reaches the world as 0.1 s, so simulatedSeconds can fall behind wallSeconds.
        world.Step(std::min(dt, 0.1f));
        frontend.Render(world);
        ++s.frames;
    }
    s.simulatedSeconds = Time::time - startTime;
    s.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return s;
}

}  // namespace engine
