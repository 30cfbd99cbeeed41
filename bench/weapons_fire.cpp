// Ten starter vehicles in two rows of five, each machine gun aimed at the vehicle facing it:
// aiming, ray shots, energy, tracers and hits, no rendering. The vehicles are held in place
// (recoil would push them apart out of range) and their blocks do not break, so every frame
// costs the same. Reported as simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include "bench/support/bench_environment.h"
#include "bench/support/bench_hud.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/combat/gun_vehicle.h"
#include "game/core/connection_point.h"
#include "game/core/save_load_data.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

using namespace game;

static void BM_TenVehiclesFiring(benchmark::State& state) {
    BenchEnvironment env("bench_weapons");

    World world;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>()->isMain = true;
    cam->AddComponent<BenchHud>()->battleScene = true;
    auto* data = GameObject::Create("SaveLoad")->AddComponent<SaveLoadData>();
    data->SaveData(
        SaveArrVehicle::FromJson(Resources::LoadText("VehicleStart/Vehicle_start").value_or("")).value());
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(Vector3(2000, 1, 2000));
    std::vector<Weak<VehicleController>> vehicles;
    for (int i = 0; i < 10; ++i) {
        const bool north = i >= 5;
        GameObject* root = VehicleRootTemplate::Build();
        root->transform().SetPositionAndRotation(
            {static_cast<float>(i % 5) * 8.0f, 1.2f, north ? 30.0f : 0.0f},
            math::Euler(0, north ? 180.0f : 0.0f, 0));
        auto* v = root->GetComponent<VehicleController>();
        v->SetDriver(std::make_unique<HeldDriver>(DriverKind::Computer));
        v->assembly().SetCopiesPlayerVehicle(true);
        vehicles.emplace_back(v);
    }
    world.RunSeconds(3);  // assemble and settle
    for (const auto& v : vehicles) {
        v->body()->SetIsKinematic(true);
        for (GameObject* block : v->blocks().blocks())
            if (auto* cp = block ? block->GetComponent<ConnectionPoint>() : nullptr) cp->blockHP = 1000000000;
    }
    for (int i = 0; i < 10; ++i)
        for (const auto& gun : vehicles[i]->blocks().weapons())
            if (gun) gun->SetTarget(vehicles[(i + 5) % 10]->gameObject());

    const float frame = 1.0f / 60.0f;
    long long frames = 0;
    for (auto _ : state) {
        world.Step(frame);
        ++frames;
    }
    state.counters["sim_seconds_per_wall_second"] =
        benchmark::Counter(static_cast<double>(frames) * frame, benchmark::Counter::kIsRate);
    state.counters["vehicles"] = static_cast<double>(vehicles.size());
    int blocksHit = 0;  // shows that the shots land
    for (const auto& v : vehicles)
        for (GameObject* block : v->blocks().blocks())
            if (auto* cp = block ? block->GetComponent<ConnectionPoint>() : nullptr)
                blocksHit += 1000000000 - cp->blockHP > 0 ? 1 : 0;
    state.counters["blocks_hit"] = blocksHit;
}
BENCHMARK(BM_TenVehiclesFiring)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
