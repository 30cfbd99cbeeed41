// Buying, selling, saving the vehicle, opening loot boxes and taking gifts while the process is
// killed at random moments: every operation lands whole or not at all, so money, owned blocks,
// boxes and gifts always agree with the operations the store counted, and neither the store nor
// the vehicle file is ever damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/atomic_file.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/prize_ledger.h"
#include "game/core/save_arr_vehicle.h"
#include "game/garage/block_ledger.h"

using namespace game;

namespace {

constexpr const char* kBlock = "Block_x1";
constexpr int kPrice = 75;
constexpr int kStartMoney = 1'000'000;
constexpr int kChildMostOperations = 1'000'000;
constexpr auto kChildMostTime = std::chrono::seconds(20);

// The balance as the scenes without the menu keep it: the protected "plmSelf".
class StoreWallet : public Wallet {
public:
    int Balance() override { return PlayerPrefsSafe::GetInt("plmSelf"); }
    bool Add(int amount) override { return PlayerPrefsSafe::AddInt("plmSelf", amount); }
    void Refresh() override {}
};

// A vehicle of `blocks` frames in a row, as the garage writes it.
std::string VehicleText(int blocks) {
    SaveArrVehicle record;
    for (int i = 0; i < blocks; ++i)
        record.Append(kBlock, {-1.0f - static_cast<float>(i), 0, 0}, engine::Quaternion(1, 0, 0, 0));
    record.totalBlock = blocks + 1;
    return *record.ToJson();
}

// The child: buys, sells and saves the vehicle in a loop until it is killed (or its bounds
// run out). The vehicle file is written the way every save writes it.
constexpr int kStartBoxes = 1'000'000;
constexpr const char* kLootPrize = "Block_x2";  // what each opened box gives in these runs
constexpr int kGiftUnits = 2;                   // capacity per gift in these runs

// A loot box taken as the panel takes it: the box spent and its prize credited together.
void OpenOneBox() {
    prize_ledger::Credit({{"lb", -1}, {kLootPrize, 1}}, {});
}

// A gift taken as the gift row takes it: the prize with the count and the date that mark it.
void TakeOneGift(int day) {
    prize_ledger::Credit({{"spaceBlockSelf", kGiftUnits}}, [day] {
        return PlayerPrefsSafe::AddInt("currentReceive", 1) &&
               engine::PlayerPrefs::SetInt("currentData", day) && engine::PlayerPrefs::SetInt("giftDay", day);
    });
}

// Writes one byte to readyFd once the store is open, so the parent's kill window covers trading
// only, not the child's start, however loaded the machine is.
[[noreturn]] void BuyAndSellForever(const std::filesystem::path& store, const std::filesystem::path& vehicle,
                                    unsigned seed, int readyFd) {
    engine::Log::SetEcho(false);
    engine::PlayerPrefs::Use(engine::PrefsStore::Open(store));
    const char ready = 1;
    if (write(readyFd, &ready, 1) != 1) _exit(3);
    close(readyFd);
    StoreWallet wallet;
    std::mt19937 rng(seed);
    const auto end = std::chrono::steady_clock::now() + kChildMostTime;
    for (int i = 0; i < kChildMostOperations && std::chrono::steady_clock::now() < end; ++i) {
        switch (rng() % 5) {
            case 0:
                block_ledger::Buy(wallet, kBlock, kPrice);
                break;
            case 1:
                block_ledger::Sell(wallet, kBlock, kPrice);
                break;
            case 2:
                OpenOneBox();
                break;
            case 3:
                TakeOneGift(i);
                break;
            default:
                AtomicFile::Write(vehicle, VehicleText(static_cast<int>(rng() % 60)));
                break;
        }
    }
    _exit(0);
}

class ShopKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "bb-shop-kill-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        store = dir / engine::PlayerPrefs::kStoreFileName;
        vehicle = dir / "Vehicle0.json";
        ASSERT_FALSE(AtomicFile::Write(vehicle, VehicleText(8)).has_value());
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::Use(engine::PrefsStore::Open(store));
        PlayerPrefsSafe::SetInt("plmSelf", kStartMoney);
        PlayerPrefsSafe::SetInt("lb", kStartBoxes);
        engine::PlayerPrefs::UseInMemory();  // closed: the child opens it
    }
    void TearDown() override {
        engine::PlayerPrefs::UseInMemory();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Kills a buying and selling child `kills` times and checks the store after each kill.
    void KillWhileTrading(int kills) {
        std::mt19937 rng(20241);
        std::uniform_int_distribution<int> wait(200, 15'000);  // microseconds
        int traded = 0;
        for (int k = 0; k < kills; ++k) {
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                close(ready[0]);
                BuyAndSellForever(store, vehicle, static_cast<unsigned>(k), ready[1]);
            }
            close(ready[1]);
            char byte = 0;
            const bool started = read(ready[0], &byte, 1) == 1;
            close(ready[0]);
            std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
            ASSERT_EQ(kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(started) << "the child could not open the store";
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child ran out before it was killed";

            engine::PlayerPrefs::Use(engine::PrefsStore::Open(store));
            ASSERT_EQ(engine::PlayerPrefs::current().CheckIntegrity(), "ok") << "kill " << k;
            ASSERT_FALSE(engine::PlayerPrefs::current().inMemory()) << "the store could not be opened";
            const int bought = PlayerPrefsSafe::GetInt("dailyTaskValue_0");
            const int earned = PlayerPrefsSafe::GetInt("dailyTaskValue_9");
            ASSERT_EQ(earned % (kPrice / 2), 0) << "kill " << k;
            const int sold = earned / (kPrice / 2);
            EXPECT_EQ(PlayerPrefsSafe::GetInt(kBlock), bought - sold) << "kill " << k;
            EXPECT_EQ(PlayerPrefsSafe::GetInt("plmSelf"), kStartMoney - bought * kPrice + earned)
                << "kill " << k;
            // Every box spent gave its prize, every gift taken was counted: never one without the other.
            const int opened = kStartBoxes - PlayerPrefsSafe::GetInt("lb");
            EXPECT_EQ(PlayerPrefsSafe::GetInt(kLootPrize), opened) << "kill " << k;
            const int gifts = PlayerPrefsSafe::GetInt("currentReceive");
            EXPECT_EQ(PlayerPrefsSafe::GetInt("spaceBlockSelf"), gifts * kGiftUnits) << "kill " << k;
            traded = bought + sold + opened + gifts;
            const auto text = AtomicFile::Read(vehicle, SaveArrVehicle::kMaxTextBytes);
            ASSERT_TRUE(text.has_value()) << "kill " << k << ": the vehicle file is gone";
            EXPECT_TRUE(SaveArrVehicle::FromJson(*text).ok())
                << "kill " << k << ": the vehicle file is damaged";
            engine::PlayerPrefs::UseInMemory();
            if (HasFailure()) return;
        }
        EXPECT_GT(traded, kills) << "the children hardly traded; the kills tested little";
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
        // Killed writes leave temporaries; the next start clears them.
        AtomicFile::RemoveStaleTemporaries(dir);
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }

    std::filesystem::path dir, store, vehicle;
};

}  // namespace

TEST_F(ShopKillTest, ARefusedMoneyChangeLeavesTheStockAsItWas) {
    engine::PlayerPrefs::UseInMemory();
    StoreWallet wallet;
    PlayerPrefsSafe::SetInt(kBlock, 1);
    PlayerPrefsSafe::SetInt("plmSelf", INT32_MAX - 10);  // the sale's 37 would pass the limit
    EXPECT_EQ(block_ledger::Sell(wallet, kBlock, kPrice), LedgerResult::Refused);
    EXPECT_EQ(PlayerPrefsSafe::GetInt(kBlock), 1);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("plmSelf"), INT32_MAX - 10);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("dailyTaskValue_9"), 0);

    // A count at the limit refuses the purchase, and the money stays.
    PlayerPrefsSafe::SetInt("plmSelf", 1000);
    PlayerPrefsSafe::SetInt(kBlock, INT32_MAX);
    EXPECT_EQ(block_ledger::Buy(wallet, kBlock, kPrice), LedgerResult::Refused);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("plmSelf"), 1000);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("dailyTaskValue_0"), 0);
    EXPECT_EQ(block_ledger::Buy(wallet, kBlock, -5), LedgerResult::Refused);  // no price pays out
}

TEST_F(ShopKillTest, TenKillsLoseAndGainNothing) {
    KillWhileTrading(10);
}

// Seconds under the sanitizers: it runs with the benchmarks.
TEST_F(ShopKillTest, HundredKillsLoseAndGainNothing_Slow) {
    KillWhileTrading(100);
}
