// Ten armed vehicles fighting (target choice every frame, turrets turning and firing, hits
// breaking blocks off) beside the same ten vehicles driving unarmed, in one run: physics and
// vehicle logic per frame, no rendering, as simulated seconds per wall second. Both run a fixed
// 20 simulated seconds so the fight does not run out of vehicles before the timing ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bench/support/bench_environment.h"
#include "bench/support/bench_hud.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/combat/targets_helper.h"
#include "game/core/save_load_data.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

using namespace game;

namespace {

constexpr int kVehicles = 10;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 1200;      // 20 simulated seconds
constexpr float kRowGap = 30.0f;   // the two rows face each other this far apart
constexpr float kSideGap = 10.0f;  // between neighbours in a row
constexpr float kCreep = 0.3f;     // throttle toward the other row

// A computer driver that picks its driving targets as the game's does and creeps straight on.
class CreepingDriver : public VehicleDriver {
public:
    DriverKind kind() const override { return DriverKind::Computer; }
    void Drive(VehicleController& vehicle, VehicleControls& controls) override {
        vehicle.targeting().ChangeTargetForAI();
        controls.throttle = kCreep;
        controls.steering = 0;
    }
};

SaveArrVehicle StarterVehicle(bool armed) {
    SaveArrVehicle r =
        SaveArrVehicle::FromJson(Resources::LoadText("VehicleStart/Vehicle_start").value_or("")).value();
    if (armed) return r;
    SaveArrVehicle bare;
    for (size_t i = 0; i < r.nameBlock.size(); ++i) {
        if (r.nameBlock[i].rfind("Turret_", 0) == 0) continue;
        bare.nameBlock.push_back(r.nameBlock[i]);
        bare.posX.push_back(r.posX[i]);
        bare.posY.push_back(r.posY[i]);
        bare.posZ.push_back(r.posZ[i]);
        bare.rotX.push_back(r.rotX[i]);
        bare.rotY.push_back(r.rotY[i]);
        bare.rotZ.push_back(r.rotZ[i]);
        bare.rotW.push_back(r.rotW[i]);
    }
    bare.totalBlock = static_cast<int>(bare.nameBlock.size()) + 1;
    return bare;
}

void RunBattle(benchmark::State& state, bool armed) {
    BenchEnvironment env(armed ? "bench_battle" : "bench_battle_unarmed");
    World world;
    // The camera looks down on the field: every line of sight starts there.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPositionAndRotation({0, 60, 0}, math::Euler(90, 0, 0));
    cam->AddComponent<Camera>()->isMain = true;
    // A battle scene: the armed vehicles' weapons take part (the unarmed ones have none).
    cam->AddComponent<BenchHud>()->battleScene = true;
    cam->AddComponent<TargetsHelper>();
    auto* data = GameObject::Create("SaveLoad")->AddComponent<SaveLoadData>();
    data->SaveData(StarterVehicle(armed));
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(Vector3(2000, 1, 2000));

    std::vector<Weak<VehicleController>> vehicles;
    for (int i = 0; i < kVehicles; ++i) {
        const bool north = i % 2 == 0;
        const float x = static_cast<float>(i / 2 - kVehicles / 4) * kSideGap;
        GameObject* root = VehicleRootTemplate::Build();
        root->SetName("Vehicle_" + std::to_string(i));
        root->transform().SetPositionAndRotation({x, 1.2f, north ? kRowGap / 2 : -kRowGap / 2},
                                                 math::Euler(0, north ? 180.0f : 0.0f, 0));
        auto* v = root->GetComponent<VehicleController>();
        v->SetDriver(std::make_unique<CreepingDriver>());
        v->assembly().SetCopiesPlayerVehicle(true);
        vehicles.emplace_back(v);
    }
    world.RunSeconds(3);  // assemble, settle and register

    int weapons = 0;
    for (const auto& v : vehicles)
        if (v) weapons += static_cast<int>(v->blocks().weapons().size());
    long long frames = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    int alive = 0, blocks = 0, aiming = 0, strength = 0;
    float spread = 0;  // how far the rows ended up from each other, on average
    for (const auto& v : vehicles)
        if (v && !v->life().destroyed()) {
            ++alive;
            blocks += static_cast<int>(v->blocks().count());
            strength += static_cast<int>(v->stats().strength());
            spread += std::abs(v->transform()->position().z);
            if (v->targeting().weaponTarget()) ++aiming;
        }
    state.counters["strength_at_end"] = strength;
    state.counters["distance_from_middle"] = alive ? spread / static_cast<float>(alive) : 0;
    state.counters["sim_seconds_per_wall_second"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
    state.counters["weapons"] = weapons;
    state.counters["alive_at_end"] = alive;
    state.counters["blocks_at_end"] = blocks;
    state.counters["aiming_at_end"] = aiming;
}

void BM_TenVehiclesFighting(benchmark::State& state) {
    RunBattle(state, true);
}

void BM_TenVehiclesDrivingUnarmed(benchmark::State& state) {
    RunBattle(state, false);
}

}  // namespace

BENCHMARK(BM_TenVehiclesFighting)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenVehiclesDrivingUnarmed)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
