// One protected read and one protected write, on a real store file and in memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/player_prefs_safe.h"

using namespace game;

namespace {
namespace fs = std::filesystem;

// A store in a fresh temporary folder that is deleted with the object. The benchmarks below
// install either this or an in-memory store as the global PlayerPrefs target, time one call on it
// and uninstall it before it is destroyed.
struct FileStore {
    FileStore() {
        std::string pattern = (fs::temp_directory_path() / "bb-bench-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string.
        folder = mkdtemp(pattern.data());
        store = engine::PrefsStore::Open(folder / "prefs.sqlite3");
    }
    ~FileStore() {
        // The store is closed before its folder is deleted; the error_code overload keeps a failed
        // delete from throwing out of the destructor.
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    std::unique_ptr<engine::PrefsStore> store;
};

// Returns the owner of a file store, or null after placing an in-memory store in the second
// argument. PlayerPrefs gets only a plain pointer, so the caller must keep both alive until it
// calls Use(nullptr).
std::unique_ptr<FileStore> MakeStore(bool onFile, std::unique_ptr<engine::PrefsStore>& memory) {
    engine::Log::SetEcho(false);
    if (onFile) {
        auto file = std::make_unique<FileStore>();
        engine::PlayerPrefs::Use(file->store.get());
        return file;
    }
    memory = engine::PrefsStore::InMemory();
    engine::PlayerPrefs::Use(memory.get());
    return nullptr;
}

void BM_ProtectedWrite(benchmark::State& state) {
    std::unique_ptr<engine::PrefsStore> memory;
    auto file = MakeStore(state.range(0) != 0, memory);
    int32_t money = 0;
    for (auto _ : state) {
        // The value goes up each time, so no write repeats what is already stored.
        benchmark::DoNotOptimize(PlayerPrefsSafe::SetInt("plmSelf", ++money));
    }
    state.SetLabel(state.range(0) ? "file" : "memory");
    engine::PlayerPrefs::Use(nullptr);
}

void BM_ProtectedRead(benchmark::State& state) {
    std::unique_ptr<engine::PrefsStore> memory;
    auto file = MakeStore(state.range(0) != 0, memory);
    // A store the size of a played game: blocks, tasks, settings.
    for (int i = 0; i < 200; ++i) PlayerPrefsSafe::SetInt("Block_" + std::to_string(i), i);
    PlayerPrefsSafe::SetInt("plmSelf", 12345);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefsSafe::GetInt("plmSelf"));
    }
    state.SetLabel(state.range(0) ? "file" : "memory");
    engine::PlayerPrefs::Use(nullptr);
}

void BM_PlainWrite(benchmark::State& state) {
    std::unique_ptr<engine::PrefsStore> memory;
    auto file = MakeStore(state.range(0) != 0, memory);
    int n = 0;
    // The baseline for BM_ProtectedWrite: the gap between them on the same kind of store is
    // roughly the cost of protection.
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::SetInt("changePlace", ++n));
    state.SetLabel(state.range(0) ? "file" : "memory");
    engine::PlayerPrefs::Use(nullptr);
}

void BM_StringHash(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefsSafe::StringHash("dailyTaskValue_9"));
}
}  // namespace

// Argument 1 selects the file store and 0 the in-memory one.
BENCHMARK(BM_ProtectedWrite)->Arg(1)->Arg(0);
BENCHMARK(BM_ProtectedRead)->Arg(1)->Arg(0);
BENCHMARK(BM_PlainWrite)->Arg(1)->Arg(0);
BENCHMARK(BM_StringHash);
BENCHMARK_MAIN();
