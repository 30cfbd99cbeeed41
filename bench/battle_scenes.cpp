// The single-player battle scenes: building the map's landscape, loading each scene, and a
// frame of the map and of a full derby (four computer vehicles driving) without rendering.
#include <benchmark/benchmark.h>

#include "bench/support/bench_environment.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/scenes/map_terrain.h"
#include "game/scenes/scene_registry.h"

using namespace engine;
using namespace game;

static void BM_MapTerrainBuild(benchmark::State& state) {
    for (auto _ : state) {
        MapTerrain terrain;
        benchmark::DoNotOptimize(terrain.field().heights().data());
    }
}
BENCHMARK(BM_MapTerrainBuild)->Unit(benchmark::kMillisecond);

static void BM_SceneLoad(benchmark::State& state, const char* scene) {
    BenchEnvironment env("bench_scene_load");
    Screen::SetSize(1280, 720);
    RegisterGameScenes();
    World world;
    for (auto _ : state) {
        world.LoadSceneNow(scene);
        world.RunFrames(1);
    }
}
BENCHMARK_CAPTURE(BM_SceneLoad, map, "map")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, derby, "derby")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, mirror, "mirror")->Unit(benchmark::kMillisecond);

static void BM_BattleFrame(benchmark::State& state, const char* scene) {
    BenchEnvironment env("bench_battle_frame");
    Screen::SetSize(1280, 720);
    RegisterGameScenes();
    PlayerPrefs::SetInt("levelAI", 13);  // the heaviest opponents
    World world;
    world.LoadSceneNow(scene);
    world.RunSeconds(3);  // assemble and settle
    const float frame = 1.0f / 60.0f;
    for (auto _ : state) world.Step(frame);
}
BENCHMARK_CAPTURE(BM_BattleFrame, map, "map")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, derby, "derby")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
