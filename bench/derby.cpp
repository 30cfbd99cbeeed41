// A headless derby of armed vehicles of 40 blocks each (the player's, under computer control,
// and computer vehicles built from the same file): the whole game frame without rendering as
// simulated seconds per second of its core, for the derby's five vehicles and for a crowded one of 40.
// In the same run, the reference: a Bullet world of its own built from the same vehicle and
// block files with no game or engine code, driven for the same simulated time. The last lines
// compare the two. Both are timed by the thread's own CPU clock (the wall time of the derby is
// shown beside it): on a shared machine, waiting for the core is no part of either's cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_environment.h"
#include "bench/support/independent_bullet_derby.h"
#include "bench/support/thread_cpu_time.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "game/core/atomic_file.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/save_load_data.h"
#include "game/modes/ui_element.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/scenery.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kPrepared = 4;  // the derby's own computer vehicles
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 1200;           // 20 simulated seconds of fighting
constexpr float kSettleSeconds = 1.5f;  // assemble, fall onto the ground, register
constexpr float kGridStep = 11.0f;      // metres between the extra vehicles of a crowded derby
constexpr int kGridColumns = 7;
const char* const kVehicleFile = BB_BENCH_SUPPORT_DIR "/forty_block_vehicle.json";

struct Run {
    double simSeconds = 0, cpuSeconds = 0, wallSeconds = 0;
};
std::map<int, Run> derbyRuns;  // by number of vehicles

// The heaviest built-in vehicle (nine weapons on tracks) with a tail of cubes joined to its
// frame, 40 blocks in all: the file checks clean with vehicle-tool.
SaveArrVehicle FortyBlockVehicle() {
    auto text = AtomicFile::Read(kVehicleFile, SaveArrVehicle::kMaxTextBytes);
    return SaveArrVehicle::FromJson(text.value_or("")).value();
}

// The derby's prepared vehicles, and for a crowded derby more of the same kind on a grid.
std::vector<Weak<VehicleController>> WakeComputerVehicles(World& world, int count) {
    std::vector<Weak<VehicleController>> vehicles;
    for (int i = 0; i < count; ++i) {
        VehicleController* v = nullptr;
        if (i < kPrepared) {
            GameObject* obj = world.FindObject("VehicleAI_" + std::to_string(i), true);
            v = obj ? obj->GetComponent<VehicleController>() : nullptr;
        } else {
            const int at = i - kPrepared;
            const Vector3 place{
                (static_cast<float>(at % kGridColumns) - (kGridColumns - 1) / 2.0f) * kGridStep, 1,
                (static_cast<float>(at / kGridColumns) - 2.0f) * kGridStep};
            v = scenery::PrepareComputerVehicle("VehicleAI_" + std::to_string(i), place,
                                                static_cast<float>(at * 37 % 360), 0.0f);
        }
        if (!v) continue;
        v->assembly().SetCopiesPlayerVehicle(true);
        v->gameObject()->SetActive(true);
        vehicles.emplace_back(v);
    }
    return vehicles;
}

void BM_Derby(benchmark::State& state) {
    const int vehicleCount = static_cast<int>(state.range(0));
    BenchEnvironment env("bench_derby");
    Screen::SetSize(1280, 720);
    RegisterGameScenes();
    World world;
    world.LoadSceneNow("derby");
    // The vehicles read the current slot's file when they first run.
    if (GameObject* data = world.FindObject("SaveLoadData", true))
        if (auto* store = data->GetComponent<SaveLoadData>()) store->SaveData(FortyBlockVehicle());
    // The same opponents every run, all built from the player's file, instead of the level's draw.
    if (GameObject* spawner = world.FindObject("AISpawn", true)) spawner->SetActive(false);
    std::vector<Weak<VehicleController>> vehicles = WakeComputerVehicles(world, vehicleCount - 1);
    world.RunSeconds(kSettleSeconds);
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
    double wall = 0, cpu = 0;
    long long frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuSeconds();
        world.Step(kFrame);
        cpu += ThreadCpuSeconds() - c0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    derbyRuns[vehicleCount] = {static_cast<double>(frames) * kFrame, cpu, wall};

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
    state.counters["bodies_at_end"] = PhysicsWorld::Of(world).bodyCount();
}

// CPU seconds of the same simulated time in the independent Bullet world, after the same settling.
double IndependentBulletSeconds(int vehicles, double simSeconds) {
    IndependentBulletDerby reference(kVehicleFile, std::string(BB_ASSETS_DIR) + "/blocks", vehicles);
    const int settle = static_cast<int>(kSettleSeconds / IndependentBulletDerby::kStep);
    for (int i = 0; i < settle; ++i) reference.Step();
    const int steps = static_cast<int>(std::lround(simSeconds / IndependentBulletDerby::kStep));
    const double c0 = ThreadCpuSeconds();
    for (int i = 0; i < steps; ++i) reference.Step();
    const double cpu = ThreadCpuSeconds() - c0;
    std::printf("independent Bullet, %d vehicles: %d bodies, %d shapes, driven %.0f m\n", vehicles,
                reference.bodyCount(), reference.shapeCount(), reference.distanceDriven());
    return cpu;
}

}  // namespace

BENCHMARK(BM_Derby)->Arg(kPrepared + 1)->Arg(40)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::map<int, double> msPerSimSecond;
    for (const auto& [vehicles, run] : derbyRuns) {
        if (run.simSeconds <= 0 || run.cpuSeconds <= 0) continue;
        const double referenceCpu = IndependentBulletSeconds(vehicles, run.simSeconds);
        const double n = run.simSeconds / run.cpuSeconds;
        const double m = referenceCpu > 0 ? run.simSeconds / referenceCpu : 0;
        msPerSimSecond[vehicles] = 1000.0 / n;
        std::printf("%d vehicles: %.2f ms per simulated second, independent Bullet %.2f (wall %.2f)\n",
                    vehicles, 1000.0 / n, m > 0 ? 1000.0 / m : 0.0,
                    1000.0 * run.wallSeconds / run.simSeconds);
        if (vehicles == kPrepared + 1)
            std::printf("derby: %.0f x real time, independent Bullet: %.0f x real time, M/N = %.2f\n", n, m,
                        m / n);
    }
    if (msPerSimSecond.count(kPrepared + 1) && msPerSimSecond.count(40))
        std::printf("growth from 5 to 40 vehicles: x%.1f\n",
                    msPerSimSecond[40] / msPerSimSecond[kPrepared + 1]);
    return 0;
}
