// Reading a replay at the reader's size limit (16 MiB): the time per read, and the peak
// memory of a process that reads it against one that only loads the same file's bytes.
//   bench_replay_read                 the benchmarks
//   bench_replay_read --read FILE     reads and checks one replay (exit 1 when refused)
//   bench_replay_read --bytes FILE    loads the file's bytes only (the reference)
//   bench_replay_read --write FILE    writes the benchmark's replay there (for other readers)
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "game/core/atomic_file.h"
#include "game/core/vehicle_string.h"
#include "game/menu/menu_ui.h"
#include "game/modes/replay_file.h"
#include "game/modes/replay_folder.h"

using namespace game;

namespace {

std::string selfPath;

// A derby of an hour at 60 frames a second, the input changing every frame with `touches`
// fingers down, cut to the most frames that stay within the size limit.
ReplayData BigReplay(size_t changes, size_t touches) {
    ReplayData r;
    r.build = ThisBuildVersion();
    r.catalogue = CatalogueChecksum();
    r.recordedAt = "2026-12-31 01:00:00";
    r.mode = 1;
    r.scene = "derby";
    const SaveArrVehicle starter = MenuUI::StarterVehicle();
    r.vehicleFile = *starter.ToJson();
    r.vehicleString = VehicleString::Write(starter);
    r.random = {1, 2, 3, 4};
    r.screenWidth = 1280, r.screenHeight = 720;
    r.frameTimes.assign(ReplayData::kMaxFrames, 1.0f / 60);
    for (size_t i = 0; i < changes; ++i) {
        ReplayData::InputChange change;
        change.frame = static_cast<uint32_t>(i);
        change.input.keysHeld = static_cast<uint32_t>(i * 2654435761u);
        change.input.mouse = {static_cast<float>(i % 1280) + 0.37f, static_cast<float>(i % 720) + 0.61f};
        for (size_t t = 0; t < touches; ++t) {
            engine::Touch touch;
            touch.fingerId = static_cast<int>(t);
            touch.position = {static_cast<float>(i % 997) + 0.123f, static_cast<float>(t) + 0.987f};
            touch.deltaPosition = {0.25f, -0.75f};
            touch.phase = engine::TouchPhase::Moved;
            change.input.touches.push_back(touch);
        }
        r.inputs.push_back(std::move(change));
    }
    r.outcome = "won";
    return r;
}

std::filesystem::path BigReplayFile() {
    static std::filesystem::path path;
    if (!path.empty()) return path;
    path = std::filesystem::temp_directory_path() / ("bb-bench-replay-" + std::to_string(getpid()) + ".json");
    const size_t limit = ReplayData::kMaxBytes;
    std::string best;
    for (size_t touches = 1; touches <= ReplayData::kMaxTouches; ++touches) {
        std::string text = BigReplay(ReplayData::kMaxFrames, touches).ToJson();
        if (text.size() > limit) {
            // Fewer changes: as many as fit.
            const double perChange = static_cast<double>(text.size()) / ReplayData::kMaxFrames;
            const auto changes = static_cast<size_t>((static_cast<double>(limit) * 0.98) / perChange);
            text = BigReplay(changes, touches).ToJson();
            if (text.size() <= limit && text.size() > best.size()) best = std::move(text);
            break;
        }
        best = std::move(text);
    }
    AtomicFile::Write(path, best);
    return path;
}

// The peak resident memory of this process image, in KiB (VmHWM starts afresh at exec, unlike
// the rusage figure, which keeps the forking parent's size).
long PeakKiBOfThisImage() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    std::fclose(status);
    return kib;
}

// Peak resident memory of this program run with `mode` on the file, in MiB; -1 on failure.
double PeakMiB(const char* mode, const std::filesystem::path& file, int& exitCode) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(selfPath.c_str(), selfPath.c_str(), mode, file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char text[64] = {};
    const ssize_t got = read(out[0], text, sizeof text - 1);
    close(out[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return got > 0 ? std::atof(text) / 1024.0 : -1;
}

void BM_ReplayRead16MiB(benchmark::State& state) {
    const std::filesystem::path file = BigReplayFile();
    const auto text = AtomicFile::Read(file, ReplayData::kMaxBytes);
    for (auto _ : state) {
        auto replay = replay_folder::Load(file);
        if (!replay) state.SkipWithError(("the replay was refused: " + replay.error()).c_str());
        benchmark::DoNotOptimize(replay);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (text ? text->size() : 0)));
}

// The reader's process against a process that loads the same bytes and nothing else.
void BM_ReplayReadPeakMemory(benchmark::State& state) {
    const std::filesystem::path file = BigReplayFile();
    double reader = 0, reference = 0;
    for (auto _ : state) {
        int readExit = 0, bytesExit = 0;
        reader = PeakMiB("--read", file, readExit);
        reference = PeakMiB("--bytes", file, bytesExit);
        if (readExit != 0 || bytesExit != 0) state.SkipWithError("a child run failed");
    }
    state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    state.counters["reader_peak_MiB"] = reader;
    state.counters["bytes_only_peak_MiB"] = reference;
    state.counters["reader_over_bytes_MiB"] = reader - reference;
}

}  // namespace

BENCHMARK(BM_ReplayRead16MiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplayReadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(BB_ASSETS_DIR);
    selfPath = std::filesystem::canonical("/proc/self/exe").string();
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        auto replay = replay_folder::Load(argv[2]);
        if (!replay) std::fprintf(stderr, "refused: %s\n", replay.error().c_str());
        std::printf("%ld\n", PeakKiBOfThisImage());
        return replay ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        std::error_code ec;
        std::filesystem::copy_file(BigReplayFile(), argv[2],
                                   std::filesystem::copy_options::overwrite_existing, ec);
        std::filesystem::remove(BigReplayFile(), ec);
        return ec ? 1 : 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--bytes") == 0) {
        const bool read = AtomicFile::Read(argv[2], ReplayData::kMaxBytes).has_value();
        std::printf("%ld\n", PeakKiBOfThisImage());
        return read ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    if (!BigReplayFile().empty()) std::filesystem::remove(BigReplayFile(), ec);
    return 0;
}
