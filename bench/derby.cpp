// A headless derby of five armed vehicles of 40 blocks each (the player's, under computer
// control, and four computer vehicles built from the same file): the whole game frame without
// rendering as simulated seconds per wall second, and in the same run Bullet's own step of the
// same bodies timed alone. The last line compares the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_environment.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/save_load_data.h"
#include "game/modes/ui_element.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kBlocks = 40;    // the cabin included
constexpr int kOpponents = 4;  // the derby's prepared vehicles
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 1200;           // 20 simulated seconds of fighting
constexpr float kSettleSeconds = 1.0f;  // 40 blocks take 0.4 s to assemble
constexpr float kTailStep = 1.0f;       // a tail of cubes behind the heaviest built-in vehicle

double derbySimSeconds = 0, derbyWallSeconds = 0, bulletSeconds = 0;

// The heaviest built-in vehicle (nine weapons on tracks) with cubes added behind it up to 40.
SaveArrVehicle FortyBlockVehicle() {
    SaveArrVehicle r = SaveArrVehicle::FromJson(Resources::LoadText("VehicleAI/AI_13").value_or("")).value();
    for (int i = 0; static_cast<int>(r.nameBlock.size()) + 1 < kBlocks; ++i) {
        r.nameBlock.push_back("Block_x1");
        r.posX.push_back(i % 2 == 0 ? -0.5f : 0.5f);
        r.posY.push_back((i / 2) % 2 == 0 ? -0.27f : 0.23f);
        r.posZ.push_back(-4.5f - kTailStep * static_cast<float>(i / 4));
        r.rotX.push_back(0);
        r.rotY.push_back(0);
        r.rotZ.push_back(0);
        r.rotW.push_back(1);
    }
    r.totalBlock = static_cast<int>(r.nameBlock.size()) + 1;
    return r;
}

void BM_DerbyOfFive(benchmark::State& state) {
    BenchEnvironment env("bench_derby");
    Screen::SetSize(1280, 720);
    RegisterGameScenes();
    World world;
    world.LoadSceneNow("derby");
    // The vehicles read the current slot's file when they first run.
    if (GameObject* data = world.FindObject("SaveLoadData", true))
        if (auto* store = data->GetComponent<SaveLoadData>()) store->SaveData(FortyBlockVehicle());
    // Four opponents every run, all built from the player's file, instead of the level's draw.
    if (GameObject* spawner = world.FindObject("AISpawn", true)) spawner->SetActive(false);
    std::vector<Weak<VehicleController>> vehicles;
    for (int i = 0; i < kOpponents; ++i) {
        GameObject* obj = world.FindObject("VehicleAI_" + std::to_string(i), true);
        auto* v = obj ? obj->GetComponent<VehicleController>() : nullptr;
        if (!v) continue;
        v->assembly().SetCopiesPlayerVehicle(true);
        obj->SetActive(true);
        vehicles.emplace_back(v);
    }
    world.RunSeconds(kSettleSeconds);  // assemble, settle and register
    UIelement* hud = UIelement::OfMainCamera();
    VehicleController* player = hud ? hud->PlayerVehicle() : nullptr;
    if (player && !player->IsComputerDriven()) hud->OnAIVehicle();
    vehicles.emplace_back(player);

    int blocksAtStart = 0, weapons = 0;
    for (const auto& v : vehicles)
        if (v) {
            blocksAtStart += static_cast<int>(v->blocks().count());
            weapons += static_cast<int>(v->blocks().weapons().size());
        }
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    const double bulletBefore = physics.bulletStepSeconds();
    double wall = 0;
    long long frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(kFrame);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    derbySimSeconds = static_cast<double>(frames) * kFrame;
    derbyWallSeconds = wall;
    bulletSeconds = physics.bulletStepSeconds() - bulletBefore;

    int alive = 0, blocksAtEnd = 0;
    for (const auto& v : vehicles)
        if (v && !v->life().destroyed()) {
            ++alive;
            blocksAtEnd += static_cast<int>(v->blocks().count());
        }
    state.counters["vehicles"] = static_cast<double>(vehicles.size());
    state.counters["blocks_at_start"] = blocksAtStart;
    state.counters["weapons"] = weapons;
    state.counters["alive_at_end"] = alive;
    state.counters["blocks_at_end"] = blocksAtEnd;
    state.counters["bodies_at_end"] = physics.bodyCount();
    state.counters["bullet_share"] = wall > 0 ? bulletSeconds / wall : 0;
}

}  // namespace

BENCHMARK(BM_DerbyOfFive)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double n = derbyWallSeconds > 0 ? derbySimSeconds / derbyWallSeconds : 0;
    const double m = bulletSeconds > 0 ? derbySimSeconds / bulletSeconds : 0;
    std::printf("derby: %.0f x real time, raw Bullet: %.0f x real time\n", n, m);
    return 0;
}
