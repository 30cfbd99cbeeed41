// Per-frame cost of the engine itself: 10 000 components with Update and FixedUpdate on
// 1 000 objects, one frame of 1/60 s (one fixed step most frames), no physics or rendering.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
// Two loads are timed in separate worlds: callbacks, with nine Spinners and one Mover on each
// object, and coroutines, with one Waiter on each. The callback bodies do almost nothing, so the
// time is mostly the engine's own dispatch.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
    void FixedUpdate() override { angle -= 0.5f; }
};

// Writes the transform every frame, so the cost of a position change is part of the measured
// frame.
struct Mover : Component {
    void Update() override {
        Vector3 p = transform()->localPosition();
        transform()->SetLocalPosition(p + Vector3(0.001f, 0, 0));
    }
};

void BM_Frame10000Components(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    for (int i = 0; i < 1000; ++i) {
        GameObject* obj = GameObject::Create("obj" + std::to_string(i));
        for (int c = 0; c < 9; ++c) obj->AddComponent<Spinner>();
        obj->AddComponent<Mover>();
    }
    // One untimed step keeps first-frame work, such as Start calls, out of the measurement.
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["components"] = static_cast<double>(world.componentCount());
}
BENCHMARK(BM_Frame10000Components)->Unit(benchmark::kMicrosecond);

// All routines start together and wait 0.05 s, about three frames of 1/60 s, so most frames only
// check waits and roughly every third resumes all 1000.
struct Waiter : Component {
    Routine Loop() {
        for (;;) co_await WaitForSeconds(0.05);
    }
    void Start() override { StartCoroutine(Loop()); }
};

void BM_Frame1000Routines(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    for (int i = 0; i < 1000; ++i) GameObject::Create("r")->AddComponent<Waiter>();
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_Frame1000Routines)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
