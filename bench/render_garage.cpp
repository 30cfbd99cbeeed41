// The garage's frame rate with a 500-block vehicle (bench/support/five_hundred_block_vehicle.json)
// beside the starter vehicle's, at 1280x720 through OpenGL 3.3 and OpenGL ES 3.0 (software GL
// is fine), at the quality each row names, set as the options screen sets it and checked in the
// frames drawn. A frame is what the game's loop runs: one step of the world and its drawing,
// the menus included.
// The reference is the garage with the starter vehicle (the file a first start puts in the
// slot), a world of its own built from the same scene, run just before and just after the
// 500-block one so that a change in the machine's load falls on both. Both vehicles pass
// `vehicle-tool check`. Besides frames per wall second, each side reports the CPU time of the
// game's thread and of the whole process (software GL rasterises on threads of its own) a frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <string>

#include "bench/support/bench_environment.h"
#include "bench/support/render_stage.h"
#include "bench/support/thread_cpu_time.h"

using namespace engine;
using namespace game;
using namespace render_stage;

namespace {

const char* const kFiveHundredBlocks = BB_BENCH_SUPPORT_DIR "/five_hundred_block_vehicle.json";
const char* const kStarter = BB_ASSETS_DIR "/VehicleStart/Vehicle_start.json";  // a first start's
constexpr double kLeastSeconds = 3.0;
constexpr int kLeastFrames = 20;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Run {
    int frames = 0;
    double wall = 0, threadCpu = 0, processCpu = 0;
    int blocks = 0;
    RenderStats lastFrame;
    bool atQuality = true;

    void Add(const Run& o) {
        frames += o.frames;
        wall += o.wall;
        threadCpu += o.threadCpu;
        processCpu += o.processCpu;
    }
    double fps() const { return wall > 0 ? frames / wall : 0; }
    double threadMs() const { return frames ? threadCpu * 1000 / frames : 0; }
    double processMs() const { return frames ? processCpu * 1000 / frames : 0; }
};

// The garage standing with the vehicle of `vehicleFile` in the slot, run for a while.
Run RunGarage(SdlFrontend& fe, const char* vehicleFile, int quality) {
    Run run;
    World world;
    run.blocks = StandGarage(world, vehicleFile);
    if (run.blocks < 0) return run;
    for (int i = 0; i < kUploadFrames; ++i) {
        world.Step(kFrame);
        fe.Render(world);
    }
    const auto start = std::chrono::steady_clock::now();
    const double thread0 = ThreadCpuSeconds(), process0 = ProcessCpuSeconds();
    do {
        world.Step(kFrame);
        fe.Render(world);
        ++run.frames;
        run.atQuality = run.atQuality && DrawnAtQuality(quality, RenderStats::lastFrame());
        run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (run.wall < kLeastSeconds || run.frames < kLeastFrames);
    run.threadCpu = ThreadCpuSeconds() - thread0;
    run.processCpu = ProcessCpuSeconds() - process0;
    run.lastFrame = RenderStats::lastFrame();
    return run;
}

void BM_GarageFrameRate(benchmark::State& state) {
    const bool es = state.range(0) != 0;
    const int quality = static_cast<int>(state.range(1));
    BenchEnvironment env("bench_render_garage");
    SdlFrontend fe;
    if (!Open(fe, es, quality)) {
        state.SkipWithError(es ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 context");
        return;
    }
    for (auto _ : state) {
        Run starter = RunGarage(fe, kStarter, quality);
        const Run big = RunGarage(fe, kFiveHundredBlocks, quality);
        const Run starterAfter = RunGarage(fe, kStarter, quality);
        const int starterBlocks = starter.blocks;
        starter.Add(starterAfter);
        state.SetIterationTime(big.frames ? big.wall / big.frames : 0);
        state.counters["blocks"] = big.blocks;
        state.counters["fps"] = big.fps();
        state.counters["threadMs"] = big.threadMs();
        state.counters["processMs"] = big.processMs();
        state.counters["drawCalls"] = big.lastFrame.totalDrawCalls();
        state.counters["starterBlocks"] = starterBlocks;
        state.counters["starterFps"] = starter.fps();
        state.counters["starterThreadMs"] = starter.threadMs();
        state.counters["starterProcessMs"] = starter.processMs();
        state.counters["starterDrawCalls"] = starter.lastFrame.totalDrawCalls();
        state.counters["fpsRatio"] = starter.fps() > 0 ? big.fps() / starter.fps() : 0;
        if (big.blocks != 500 || starterBlocks < 2 || starterAfter.blocks != starterBlocks) {
            const std::string why = "the garages stand with " + std::to_string(starterBlocks) + ", " +
                                    std::to_string(big.blocks) + " and " +
                                    std::to_string(starterAfter.blocks) + " blocks";
            state.SkipWithError(why.c_str());
        } else if (!big.atQuality || !starter.atQuality)
            state.SkipWithError("a garage is not drawn at the quality asked for");
    }
    fe.Shutdown();
    RenderSettings::Reset();
}

}  // namespace

// Arguments: gles (0 OpenGL 3.3, 1 OpenGL ES 3.0), quality (0 low, 2 high). The time is the
// 500-block garage's wall time a frame.
BENCHMARK(BM_GarageFrameRate)
    ->ArgNames({"gles", "quality"})
    ->ArgsProduct({{0, 1}, {0, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_MAIN();
