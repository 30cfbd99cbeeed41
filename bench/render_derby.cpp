// Draw calls and frame time of real scenes at 1280x720 (software GL is fine), through OpenGL 3.3
// and OpenGL ES 3.0, at the graphics quality each row names, set as the options screen sets it:
// - the derby with five armed 40-block vehicles (bench/support/forty_block_vehicle.json: the
//   player's and four computer ones built from the same file), at quality 0 (the phone path,
//   held to the budget in engine/render/render_stats.h) and 2;
// - the arena with no vehicle at all;
// - the garage with the starter vehicle and with a 500-block vehicle
//   (bench/support/five_hundred_block_vehicle.json).
// The reference beside each row is the scene as drawn one by one: the submeshes of every
// visible mesh renderer, counted from the scene graph without the renderer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/support/bench_environment.h"
#include "bench/support/render_stage.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;
using namespace game;
using namespace render_stage;

namespace {

constexpr int kPrepared = 4;  // the derby's own computer vehicles
const char* const kFortyBlocks = BB_BENCH_SUPPORT_DIR "/forty_block_vehicle.json";
const char* const kFiveHundredBlocks = BB_BENCH_SUPPORT_DIR "/five_hundred_block_vehicle.json";

enum class Scene { Derby, EmptyArena, GarageStarter, GarageFiveHundred };

// The scene as drawn one renderer and one submesh at a time.
int SubmeshesInScene(World& world) {
    int n = 0;
    for (GameObject* root : world.AllRoots())
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
            auto* filter = r->GetComponent<MeshFilter>();
            if (r->enabled() && filter && filter->mesh) n += filter->mesh->subMeshCount();
        }
    return n;
}

// Loads the scene and lets it settle; the vehicles' block count, or an error.
std::string SetUp(World& world, Scene scene, int& blocks) {
    if (scene == Scene::GarageStarter || scene == Scene::GarageFiveHundred) {
        blocks = StandGarage(world, scene == Scene::GarageFiveHundred ? kFiveHundredBlocks : nullptr);
        const bool whole = scene == Scene::GarageFiveHundred ? blocks == 500 : blocks >= 2 && blocks <= 40;
        return whole ? "" : "the garage stands with " + std::to_string(blocks) + " blocks";
    }
    RegisterGameScenes();
    world.LoadSceneNow("derby");
    if (GameObject* spawner = world.FindObject("AISpawn", true)) spawner->SetActive(false);
    if (scene == Scene::Derby) {
        SaveForSlot(world, ReadVehicle(kFortyBlocks));
        for (int i = 0; i < kPrepared; ++i) {
            GameObject* obj = world.FindObject("VehicleAI_" + std::to_string(i), true);
            auto* v = obj ? obj->GetComponent<VehicleController>() : nullptr;
            if (!v) return "no computer vehicle VehicleAI_" + std::to_string(i);
            v->assembly().SetCopiesPlayerVehicle(true);
            obj->SetActive(true);
        }
    }
    world.RunSeconds(kSettleSeconds);
    if (scene == Scene::EmptyArena)
        for (VehicleController* v : Vehicles(world)) v->gameObject()->SetActive(false);
    world.Step(kFrame);
    const auto vehicles = Vehicles(world);
    blocks = BlocksOf(vehicles);
    // The derby's vehicles are already fighting: a block or two may be off by now.
    const bool stands = scene == Scene::Derby
                            ? vehicles.size() == 5 && blocks >= 5 * 40 - 10 && blocks <= 5 * 40
                            : vehicles.empty();
    if (!stands)
        return "the scene stands with " + std::to_string(vehicles.size()) + " vehicles of " +
               std::to_string(blocks) + " blocks in all";
    return {};
}

void BM_RenderScene(benchmark::State& state) {
    const bool es = state.range(0) != 0;
    const int quality = static_cast<int>(state.range(1));
    const auto scene = static_cast<Scene>(state.range(2));
    BenchEnvironment env("bench_render_derby");
    SdlFrontend fe;
    if (!Open(fe, es, quality)) {
        state.SkipWithError(es ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 context");
        return;
    }
    {
        World world;
        int blocks = 0;
        const std::string error = SetUp(world, scene, blocks);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
        } else {
            for (int i = 0; i < kUploadFrames; ++i) {
                world.Step(kFrame);
                fe.Render(world);
            }
            const auto start = std::chrono::steady_clock::now();
            for (auto _ : state) fe.Render(world);
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const RenderStats& s = RenderStats::lastFrame();
            state.counters["drawCalls"] = s.drawCalls;
            state.counters["shadowDrawCalls"] = s.shadowDrawCalls;
            state.counters["uiDrawCalls"] = s.uiDrawCalls;
            state.counters["totalDrawCalls"] = s.totalDrawCalls();
            state.counters["oneByOne"] = SubmeshesInScene(world);
            state.counters["budget"] = RenderStats::kPhoneDrawCallBudget;
            state.counters["triangles"] = s.triangles;
            state.counters["meshRenderers"] = s.meshRenderers;
            state.counters["blocks"] = blocks;
            // Frames drawn per wall second (software GL draws on threads of its own).
            state.counters["fps"] = wall > 0 ? static_cast<double>(state.iterations()) / wall : 0.0;
            if (!DrawnAtQuality(quality, s))
                state.SkipWithError("the scene is not drawn at the quality asked for");
            else if (es && quality == RenderSettings::kLowQuality && scene != Scene::GarageStarter &&
                     s.totalDrawCalls() > RenderStats::kPhoneDrawCallBudget)
                state.SkipWithError("over the phone draw-call budget");
        }
    }
    fe.Shutdown();
    RenderSettings::Reset();
}

}  // namespace

// Arguments: gles (0 OpenGL 3.3, 1 OpenGL ES 3.0), quality (0 low, 2 high), scene (0 derby of
// five 40-block vehicles, 1 empty arena, 2 garage with the starter vehicle, 3 garage with 500 blocks).
BENCHMARK(BM_RenderScene)
    ->ArgNames({"gles", "quality", "scene"})
    ->ArgsProduct({{0, 1}, {0, 2}, {0}})
    ->ArgsProduct({{0, 1}, {0}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK_MAIN();
