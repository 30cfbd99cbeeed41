// Ten starter vehicles driving and turning on flat ground: physics and vehicle logic per
// frame, no rendering. Reported as simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include "bench/support/bench_environment.h"
#include "bench/support/bench_hud.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/core/save_load_data.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

using namespace game;

static void BM_TenVehiclesDriving(benchmark::State& state) {
    BenchEnvironment env("bench_drive");

    World world;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>()->isMain = true;
    cam->AddComponent<BenchHud>();
    auto* data = GameObject::Create("SaveLoad")->AddComponent<SaveLoadData>();
    data->SaveData(
        SaveArrVehicle::FromJson(Resources::LoadText("VehicleStart/Vehicle_start").value_or("")).value());
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(Vector3(2000, 1, 2000));
    std::vector<VehicleController*> vehicles;
    for (int i = 0; i < 10; ++i) {
        GameObject* root = VehicleRootTemplate::Build();
        root->transform().SetPosition({static_cast<float>(i - 5) * 12.0f, 1.2f, 0});
        auto* v = root->GetComponent<VehicleController>();
        // Computer-driven: each follows its own throttle and steering, not the keyboard.
        v->SetDriver(
            std::make_unique<HeldDriver>(DriverKind::Computer, 1.0f, static_cast<float>(i % 3) - 1.0f));
        v->assembly().SetCopiesPlayerVehicle(true);
        vehicles.push_back(v);
    }
    world.RunSeconds(3);  // assemble and settle

    const float frame = 1.0f / 60.0f;
    long long frames = 0;
    for (auto _ : state) {
        world.Step(frame);
        ++frames;
    }
    state.counters["sim_seconds_per_wall_second"] =
        benchmark::Counter(static_cast<double>(frames) * frame, benchmark::Counter::kIsRate);
    state.counters["vehicles"] = static_cast<double>(vehicles.size());
}
BENCHMARK(BM_TenVehiclesDriving)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
