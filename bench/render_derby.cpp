// Draw calls and frame time of the derby at 1280x720 (software GL is fine), through OpenGL 3.3
// and OpenGL ES 3.0, at graphics quality 0 (the phone path, held to the draw-call budget in
// engine/render/render_stats.h) and 2; alone, and with a vehicle on each of the six spawn
// points as a full derby will have.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/bench_environment.h"
#include "engine/app/sdl/sdl_frontend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

namespace {

constexpr int kSettleFrames = 30;  // the vehicles land and every mesh is uploaded

void BM_RenderDerby(benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const bool es = state.range(0) != 0;
    const int quality = static_cast<int>(state.range(1));
    const int opponents = static_cast<int>(state.range(2));
    BenchEnvironment env("bench_render_derby");
    RenderSettings::Reset();
    RenderSettings::SetQuality(quality);
    SdlFrontend fe;
    FrontendOptions o;
    o.offscreen = true;
    o.glApi = es ? GlApi::Es : GlApi::Desktop;
    if (!fe.Init(o)) {
        state.SkipWithError(es ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 context");
        return;
    }
    {
        World world;
        game::RegisterGameScenes();
        world.LoadSceneNow("derby");
        for (int i = 0; i < opponents; ++i) {
            GameObject* spawn = GameObject::Find("SpawnPoint_" + std::to_string(i));
            if (!spawn) break;
            GameObject* v = game::VehicleRootTemplate::Build(nullptr);
            v->transform().SetPositionAndRotation(spawn->transform().position(),
                                                  spawn->transform().rotation());
        }
        for (int i = 0; i < kSettleFrames; ++i) {
            world.Step(1.0f / 60);
            fe.Render(world);
        }
        for (auto _ : state) fe.Render(world);
        const RenderStats& s = RenderStats::lastFrame();
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["shadowDrawCalls"] = s.shadowDrawCalls;
        state.counters["uiDrawCalls"] = s.uiDrawCalls;
        state.counters["totalDrawCalls"] = s.totalDrawCalls();
        state.counters["budget"] = RenderStats::kPhoneDrawCallBudget;
        state.counters["triangles"] = s.triangles;
        state.counters["meshRenderers"] = s.meshRenderers;
        if (es && quality == RenderSettings::kLowQuality &&
            s.totalDrawCalls() > RenderStats::kPhoneDrawCallBudget)
            state.SkipWithError("the derby is over the phone draw-call budget");
    }
    fe.Shutdown();
    RenderSettings::Reset();
}

}  // namespace

// Arguments: gles (0 OpenGL 3.3, 1 OpenGL ES 3.0), quality (0 low, 2 high), opponents (vehicles
// added on the spawn points).
BENCHMARK(BM_RenderDerby)
    ->ArgNames({"gles", "quality", "opponents"})
    ->ArgsProduct({{0, 1}, {0, 2}, {0, 6}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_MAIN();
