// The garage's painted pictures (its bricks, concrete, stripes, floor and planks) as a start
// makes them: painted from their recipes with an empty data folder, and read back from the data
// folder's cache on every start after. The reference is the painting itself, the recipes run
// straight with no cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/bench_environment.h"
#include "engine/render/texture_2d.h"
#include "game/scenes/picture_cache.h"
#include "game/scenes/scenery_textures.h"

namespace {

constexpr const char* kGaragePictures[] = {"Bricks", "Concrete", "Hazard", "FloorTiles", "Planks"};

void Check(benchmark::State& state, const std::shared_ptr<engine::Texture2D>& picture) {
    if (!picture || picture->width() != 256) state.SkipWithError("a picture is missing");
}

void BM_PaintGaragePictures(benchmark::State& state) {
    BenchEnvironment env("bench_scenery_pictures");
    for (auto _ : state)
        for (const char* name : kGaragePictures) Check(state, game::scenery_textures::Painted(name));
}

// A first start: nothing cached yet, so each is painted and stored.
void BM_FirstStartPaintsAndStores(benchmark::State& state) {
    BenchEnvironment env("bench_scenery_pictures");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(game::picture_cache::Folder());
        state.ResumeTiming();
        for (const char* name : kGaragePictures) Check(state, game::scenery_textures::FromCache(name));
    }
}

void BM_LaterStartReadsTheCache(benchmark::State& state) {
    BenchEnvironment env("bench_scenery_pictures");
    for (const char* name : kGaragePictures) game::scenery_textures::FromCache(name);
    for (auto _ : state)
        for (const char* name : kGaragePictures) Check(state, game::scenery_textures::FromCache(name));
}

}  // namespace

BENCHMARK(BM_PaintGaragePictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstStartPaintsAndStores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterStartReadsTheCache)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
