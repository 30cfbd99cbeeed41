// Vehicle record in its two outside forms: the file (JSON) and the network string, for a
// vehicle at the online limit of 50 blocks and at the reader's cap of 500 entries.
#include <benchmark/benchmark.h>

#include "engine/core/resources.h"
#include "game/core/block_catalog.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_check.h"
#include "game/core/vehicle_string.h"

using namespace game;

namespace {
// Every third entry, starting with the first, is a wheel, so 50 entries give 17 wheels and 33
// blocks. The positions differ from entry to entry: i = 4 is a block at about x = 1.48, z = -4.04.
// totalBlock is one more than the number of entries.
SaveArrVehicle Vehicle(int entries) {
    SaveArrVehicle r;
    r.totalBlock = entries + 1;
    for (int i = 0; i < entries; ++i)
        r.Append(i % 3 ? "Block_x1" : "Wheel_ordinary",
                 {SaveArrVehicle::Round2(i * 0.37f), -0.27f, SaveArrVehicle::Round2(-i * 1.01f)},
                 engine::Quaternion(0.5f, -0.5f, -0.5f, -0.5f));
    return r;
}

void BM_FileWrite(benchmark::State& state) {
    SaveArrVehicle r = Vehicle(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(r.ToJson());
}
// The text is written once before the loop, so only parsing is timed. Text length times iterations
// lets the library report bytes per second, which makes the two sizes comparable.
void BM_FileRead(benchmark::State& state) {
    std::string text = *Vehicle(static_cast<int>(state.range(0))).ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(SaveArrVehicle::FromJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// DoNotOptimize keeps the compiler from dropping a call whose result nobody uses.
void BM_StringWrite(benchmark::State& state) {
    SaveArrVehicle r = Vehicle(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(VehicleString::Write(r));
}
void BM_StringRead(benchmark::State& state) {
    std::string text = VehicleString::Write(Vehicle(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(VehicleString::Read(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// The whole garage check with a warm catalogue cache.
void BM_Check(benchmark::State& state) {
    // No BenchEnvironment here, so the asset root has to be set by hand before the catalogue
    // lookup below.
    engine::Resources::SetRoot(BB_ASSETS_DIR);
    SaveArrVehicle r = Vehicle(static_cast<int>(state.range(0)));
    BlockCatalog::Find("Block_x1");
    for (auto _ : state) benchmark::DoNotOptimize(VehicleCheck::Check(r, false));
}
}  // namespace

// Each Arg registers a separate run, and its number arrives as state.range(0), the entry count.
BENCHMARK(BM_FileWrite)->Arg(50)->Arg(500);
BENCHMARK(BM_FileRead)->Arg(50)->Arg(500);
BENCHMARK(BM_StringWrite)->Arg(50)->Arg(500);
BENCHMARK(BM_StringRead)->Arg(50)->Arg(500);
BENCHMARK(BM_Check)->Arg(50)->Arg(500);
BENCHMARK_MAIN();
