// Sustained rocket fire on a 48-block vehicle: every frame one rocket is made from its
// template and bursts beside the vehicle, so about 120 explosions (2 s each) and their
// particles are alive at once. Reported as frames per wall second, no rendering.
#include "game/combat/combat_effects.h"

#include <benchmark/benchmark.h>

#include "bench/support/bench_environment.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/effect_paths.h"
#include "game/combat/rocket_projectile.h"
#include "game/core/block_definition.h"
#include "game/core/connection_point.h"
#include "game/services/sound_synth.h"

using namespace engine;

using namespace game;

static void BM_RocketBurstEveryFrame(benchmark::State& state) {
    BenchEnvironment env("bench_combat_effects");
    SoundSynth::RegisterAll();
    RegisterCombatEffects();

    World world;
    GameObject* vehicle = GameObject::Create("Vehicle");
    vehicle->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 4; ++z) {
                GameObject* block = GameObject::Create("Block", &vehicle->transform());
                block->transform().SetLocalPosition({x - 1.5f, y + 0.5f, z - 1.5f});
                block->SetLayer(kVehicleLayer);
                block->AddComponent<BoxCollider>(Vector3(1));
                block->AddComponent<ConnectionPoint>()->blockHP = 1 << 30;  // never breaks
            }
    auto rocket = Resources::Load(effect_paths::kRocket);
    const float frame = 1.0f / 60.0f;
    world.Step(frame);

    long long frames = 0;
    for (auto _ : state) {
        GameObject* obj = Instantiate(*rocket, {0, 1.5f, -2.5f}, math::Identity());
        ProjectileLaunch launch;
        launch.damage = 40;
        obj->GetComponent<RocketProjectile>()->Launch(launch);
        obj->GetComponent<RocketProjectile>()->Explode();
        world.Step(frame);
        ++frames;
    }
    state.counters["frames_per_wall_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RocketBurstEveryFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
