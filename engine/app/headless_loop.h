#pragma once
// The main loop without a window: fixed frame time, as fast as the CPU allows.
#include <functional>
#include <string>

namespace engine {

class World;

struct RunSummary {
    long long frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
};

struct LoopLimits {
    long long frames = -1;  // negative: no limit
    double seconds = -1;    // game seconds; negative: no limit
    double frameTime = 1.0 / 60.0;
    std::function<bool()> keepGoing;  // asked before every frame; false ends the run
    bool realTime = false;            // wait for the wall clock: one frame per frameTime
};

// Steps the world until a limit is reached or keepGoing returns false. afterFrame runs
// after every frame (the windowed loop renders there).
RunSummary RunLoop(World& world, const LoopLimits& limits, const std::function<bool()>& keepGoing = {},
                   const std::function<void()>& afterFrame = {});

// "frames=600 simulated=10.00s wall=0.42s (23.8x)"
std::string FormatSummary(const RunSummary& summary);

}  // namespace engine
