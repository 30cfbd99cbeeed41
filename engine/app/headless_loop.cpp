/*
 * Steps a world at a fixed frame time until a frame count, a game-time limit or a callback ends
 * the run, then reports game time against wall time. Limits and callbacks are asked before a step,
 * so a limit of zero steps nothing. FormatSummary turns the result into one line.
 */
#include "engine/app/headless_loop.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

RunSummary RunLoop(World& world, const LoopLimits& limits, const std::function<bool()>& keepGoing,
                   const std::function<void()>& afterFrame) {
    RunSummary s;
    auto start = std::chrono::steady_clock::now();
    auto pace = start;  // the wall time frame 0 was due
    double startTime = Time::time;
    const float dt = static_cast<float>(limits.frameTime);
    for (;;) {
        if (limits.frames >= 0 && s.frames >= limits.frames) break;
        // Compare with half a frame of slack so 10 s at 1/60 is exactly 600 frames.
        if (limits.seconds >= 0 && s.frames * limits.frameTime >= limits.seconds - limits.frameTime * 0.5)
            break;
        if (keepGoing && !keepGoing()) break;
        if (limits.keepGoing && !limits.keepGoing()) break;
        if (limits.realTime) {
            // Frames keep to the wall clock; a late frame is not made up by a burst.
            const auto due = pace + std::chrono::duration<double>(s.frames * limits.frameTime);
            const auto now = std::chrono::steady_clock::now();
            // At a frame time of 0.1 s, frame 10 is due at 1.0 s. Reached at 1.6 s it is more than
            // five frames late, so pace moves up by 0.6 s and frame 11 is due at 1.7 s. A smaller
            // lag leaves pace alone.
            if (due > now)
                std::this_thread::sleep_until(due);
            else if (now - due > std::chrono::duration<double>(limits.frameTime * 5))
                pace = now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(s.frames * limits.frameTime));
        }
        world.Step(dt);
        ++s.frames;
        if (afterFrame) afterFrame();
    }
    s.simulatedSeconds = Time::time - startTime;
    s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return s;
}

std::string FormatSummary(const RunSummary& s) {
    char buf[160];
    // A wall time of zero gives a ratio of 0 instead of a division by zero.
    double ratio = s.wallSeconds > 0 ? s.simulatedSeconds / s.wallSeconds : 0;
    std::snprintf(buf, sizeof buf, "frames=%lld simulated=%.2fs wall=%.2fs (%.1fx real time)", s.frames,
                  s.simulatedSeconds, s.wallSeconds, ratio);
    return buf;
}

}  // namespace engine
