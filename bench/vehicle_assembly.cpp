// Assembling a 50-block vehicle from its file: block templates, figures and the mesh merge.
// The routine's one-block-per-0.01 s pacing is game time, so frames run back to back here.
#include <benchmark/benchmark.h>

#include "bench/support/bench_environment.h"
#include "bench/support/bench_hud.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "game/core/save_load_data.h"
#include "game/vehicle/mesh_combiner.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

using namespace game;

namespace {
// Fifty frame blocks in rows behind and above the cabin, with a few wheels and turrets.
SaveArrVehicle FiftyBlocks() {
    SaveArrVehicle r;
    const char* kinds[] = {"Block_x1", "Block_x1", "Block_x1", "Turret_machine", "Block_x1"};
    for (int i = 0; i < 50; ++i) {
        int col = i % 5, row = i / 5;
        r.Append(kinds[col],
                 Vector3(-1.0f + 0.5f * static_cast<float>(col), 1.23f + static_cast<float>(row), -0.5f),
                 Quaternion(0.7071068f, 0, 0, -0.7071068f));
    }
    r.totalBlock = 51;
    return r;
}
}  // namespace

static void BM_AssembleAndMerge50Blocks(benchmark::State& state) {
    BenchEnvironment env("bench_assembly");
    size_t triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->AddComponent<Camera>()->isMain = true;
        cam->AddComponent<BenchHud>();
        auto* data = GameObject::Create("SaveLoad")->AddComponent<SaveLoadData>();
        data->SaveData(FiftyBlocks());
        state.ResumeTiming();

        auto* v = VehicleRootTemplate::Build()->GetComponent<VehicleController>();
        while (!v->assembly().figuresReady() && !v->assembly().failed()) world.Step(1.0f / 60.0f);
        v->meshCombiner()->Combine();
        triangles = v->meshCombiner()->GetComponent<MeshFilter>()->mesh->triangleCount();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["blocks"] = 50;
    state.counters["merged_triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_AssembleAndMerge50Blocks)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
