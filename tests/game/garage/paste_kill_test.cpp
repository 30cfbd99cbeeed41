// Paste and build, undo and redo in a real garage while the process is killed at random
// moments and at every fsync: each step lands whole or not at all, so the value of the money,
// the stock and the vehicle together never moves, and the vehicle file always reads.
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "engine/prefs/prefs_store.h"
#include "game/core/atomic_file.h"
#include "game/core/vehicle_commit.h"
#include "tests/game/garage/garage_tools_fixture.h"

using namespace game;

// Every fsync and fdatasync of this test binary, the store's included, passes here: an armed
// child kills itself at the one it was given, just before the data would reach the disk.
namespace {
int syncsUntilKill = 0;  // 0: not armed
int syncsSeen = 0;

void CountSync() {
    ++syncsSeen;
    if (syncsUntilKill > 0 && --syncsUntilKill == 0) raise(SIGKILL);
}
}  // namespace

extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    CountSync();
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    CountSync();
    return real(fd);
}

namespace {

constexpr int kStartMoney = 1'000'000;
constexpr auto kChildMostTime = std::chrono::seconds(60);

class PasteKillTest : public GarageToolsFixture {
protected:
    void SetUp() override {
        GarageToolsFixture::SetUp();
        store = dataDir / engine::PlayerPrefs::kStoreFileName;
        engine::PlayerPrefs::Use(engine::PrefsStore::Open(store));
        WriteVehicle(MenuUI::StarterVehicle());
        PlayerPrefsSafe::SetInt("spaceBlockSelf", 20);
        PlayerPrefsSafe::SetInt("plmSelf", kStartMoney);
        Named();
        engine::PlayerPrefs::SetInt("acceptedAds", 1);
        engine::PlayerPrefs::SetInt("userConsent", 1);
        engine::PlayerPrefs::SetInt("acceptedGDPR", 1);
        startValue = Value();
        unboughtBlocks = BlocksOwned() - PlayerPrefsSafe::GetInt("dailyTaskValue_0");
        engine::PlayerPrefs::UseInMemory();  // closed: the child opens it
        snapshot = dataDir.parent_path() / (dataDir.filename().string() + "-start");
        std::filesystem::remove_all(snapshot);
        std::filesystem::copy(dataDir, snapshot, std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(snapshot, ec);
        GarageToolsFixture::TearDown();
    }

    // Every trial starts from the same store and vehicle file.
    void BackToStart() {
        std::filesystem::remove_all(dataDir);
        std::filesystem::copy(snapshot, dataDir, std::filesystem::copy_options::recursive);
    }

    // Two vehicles that share no kind with the starter vehicle in full: each build returns
    // blocks to the stock and buys others.
    static std::string Blueprint(int which) {
        SaveArrVehicle record = CabinOnly();
        if (which == 0) {
            for (const char* point : {"Point_Rear_12", "Point_Rear_14", "Point_Front_8"})
                AppendOn(record, "Block_x1", point);
            AppendOn(record, "Turret_machine", "Point_Top_19");
            AppendOn(record, "Wheel_big", "Point_Right_1");
            AppendOn(record, "Wheel_big", "Point_Left_5");
        } else {
            AppendOn(record, "Block_x2", "Point_Top_17");
            AppendOn(record, "Turret_sniper", "Point_Top_19");
            for (const char* point : {"Point_Right_1", "Point_Left_5", "Point_Right_2", "Point_Left_6"})
                AppendOn(record, "Wheel_ordinary", point);
        }
        return VehicleString::Write(record);
    }

    std::optional<SaveArrVehicle> ReadFile() {
        auto text = AtomicFile::Read(dataDir / "Vehicle0.json", SaveArrVehicle::kMaxTextBytes);
        if (!text) return std::nullopt;
        return SaveArrVehicle::FromJson(*text).TakeOptional();
    }
    // Money plus every owned block, in stock or on the vehicle file, at its price.
    long long Value() {
        long long value = PlayerPrefsSafe::GetInt("plmSelf");
        for (const std::string& name : BlockCatalog::Names())
            value += static_cast<long long>(PlayerPrefsSafe::GetInt(name)) *
                     (*BlockCatalog::Find(name))->priceBlock;
        if (auto file = ReadFile())
            for (const std::string& name : file->nameBlock) value += (*BlockCatalog::Find(name))->priceBlock;
        return value;
    }
    int BlocksOwned() {
        int blocks = 0;
        for (const std::string& name : BlockCatalog::Names()) blocks += PlayerPrefsSafe::GetInt(name);
        if (auto file = ReadFile()) blocks += static_cast<int>(file->EntryCount());
        return blocks;
    }

    // Until the garage stands still again: a step is refused while the vehicle is rebuilt.
    void Settle() {
        world->RunSeconds(0.1f);
        for (int i = 0; i < 50 && vehicle().assembly().assembling(); ++i) world->RunSeconds(0.1f);
    }

    // The child: the garage on the store file, then paste, build, undo and redo of the two
    // blueprints in turn, `cycles` times (0: until killed or out of time). Tells the parent
    // through `ready` when the garage stands, and at the end how many syncs it saw.
    [[noreturn]] void PlayChild(int ready, int cycles, int killAtSync) {
        engine::PlayerPrefs::Use(engine::PrefsStore::Open(store));
        StartGarage();
        syncsSeen = 0;
        syncsUntilKill = killAtSync;
        const char go = 1;
        if (write(ready, &go, 1) != 1) _exit(3);
        const auto end = std::chrono::steady_clock::now() + kChildMostTime;
        for (int i = 0; (cycles == 0 || i < cycles) && std::chrono::steady_clock::now() < end; ++i) {
            engine::Clipboard::SetText(Blueprint(i % 2));
            if (!driver->Click("ButtonPasteVehicle")) _exit(4);
            if (!driver->Click("ButtonPasteBuild")) _exit(4);
            Settle();
            if (!driver->Click("ButtonUndo")) _exit(5);
            Settle();
            if (!driver->Click("ButtonRedo")) _exit(6);
            Settle();
        }
        if (write(ready, &syncsSeen, sizeof syncsSeen) != sizeof syncsSeen) _exit(3);
        _exit(0);
    }

    struct Run {
        bool killed = false;
        int syncs = 0;   // when it ran to its end
        int micros = 0;  // from the garage standing to the end
    };
    // One child; killed after `waitMicros` from the moment its garage stands (unless negative).
    Run RunChild(int cycles, int killAtSync, int waitMicros) {
        BackToStart();
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        EXPECT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            PlayChild(fds[1], cycles, killAtSync);
        }
        close(fds[1]);
        char go = 0;
        const bool started = read(fds[0], &go, 1) == 1;
        if (started && waitMicros >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(waitMicros));
            kill(child, SIGKILL);
        }
        const auto begun = std::chrono::steady_clock::now();
        Run run;
        if (read(fds[0], &run.syncs, sizeof run.syncs) != sizeof run.syncs) run.syncs = 0;
        run.micros = static_cast<int>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun)
                .count());
        close(fds[0]);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(run.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the child failed on its own: status " << status;
        EXPECT_TRUE(started) << "the garage did not start in the child";
        return run;
    }

    // After a kill: the next start's repair, then the same value and a readable file.
    void CheckAfterKill(const std::string& trial) {
        engine::PlayerPrefs::Use(engine::PrefsStore::Open(store));
        ASSERT_EQ(engine::PlayerPrefs::current().CheckIntegrity(), "ok") << trial;
        vehicle_commit::RestorePending();
        ASSERT_TRUE(ReadFile().has_value()) << trial << ": the vehicle file does not read";
        const long long moved = Value() - startValue;
        if (moved != 0) ++faulty;
        valueMoved += moved;
        EXPECT_EQ(moved, 0) << trial << ": value lost (-) or gained (+)";
        EXPECT_EQ(BlocksOwned() - PlayerPrefsSafe::GetInt("dailyTaskValue_0"), unboughtBlocks)
            << trial << ": blocks came or went without a purchase";
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(vehicle_commit::kPendingKey)) << trial;
        engine::PlayerPrefs::UseInMemory();
        ++trials;
    }

    // A kill at every sync of `cycles` cycles, then `randomKills` kills at random moments.
    void KillSeries(int cycles, int randomKills) {
        const Run dry = RunChild(cycles, 0, -1);
        ASSERT_FALSE(dry.killed);
        ASSERT_GT(dry.syncs, 0) << "the steps wrote nothing to disk";
        // The steps really ran: the last one built the last cycle's blueprint.
        auto built = ReadFile();
        ASSERT_TRUE(built);
        auto wanted = VehicleString::Read(Blueprint((cycles - 1) % 2));
        ASSERT_TRUE(wanted.ok());
        std::vector<std::string> names = built->nameBlock, wantedNames = wanted->nameBlock;
        std::sort(names.begin(), names.end());
        std::sort(wantedNames.begin(), wantedNames.end());
        EXPECT_EQ(names, wantedNames);
        CheckAfterKill("a run to its end");
        for (int n = 1; n <= dry.syncs && !HasFailure(); ++n) {
            const Run run = RunChild(cycles, n, -1);
            EXPECT_TRUE(run.killed) << "sync " << n << " of " << dry.syncs << " never came";
            CheckAfterKill("kill at sync " + std::to_string(n));
        }
        std::mt19937 rng(23);
        std::uniform_int_distribution<int> wait(0, dry.micros);  // anywhere in the steps
        for (int k = 0; k < randomKills && !HasFailure(); ++k) {
            RunChild(0, 0, wait(rng));
            CheckAfterKill("random kill " + std::to_string(k));
        }
        std::cout << "paste kill series: " << trials << " trials (" << dry.syncs << " at each sync, "
                  << randomKills << " at random), " << faulty << " faulty, value lost or gained "
                  << valueMoved << "\n";
    }

    std::filesystem::path store, snapshot;
    long long startValue = 0;
    int unboughtBlocks = 0;  // blocks owned less blocks bought: only purchases add blocks
    int trials = 0, faulty = 0;
    long long valueMoved = 0;
};

}  // namespace

TEST_F(PasteKillTest, AKillAtAnySyncOrMomentOfOneCycleMovesNoValue) {
    KillSeries(1, 5);
}

// Minutes in the debug build: it runs with the benchmarks.
TEST_F(PasteKillTest, KillsThroughThreeCyclesMoveNoValue_Slow) {
    KillSeries(3, 100);
}
