/*
 * Changes the player's stock of blocks, whose count is kept under the block's own name. Buy and
 * Sell check their input first, then change money, stock and a daily task together through
 * InOneCommit.
 */
#include "game/garage/block_ledger.h"

#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"

namespace game {

namespace block_ledger {
namespace {

constexpr int kBoughtTask = 0;  // daily task: blocks bought
constexpr int kEarnedTask = 9;  // daily task: money earned by sales

// Runs the writes in one commit; the wallet reads its balance again whatever the outcome.
template <typename Writes>
LedgerResult InOneCommit(Wallet& wallet, Writes writes) {
    bool committed = false;
    {
        PlayerPrefsSafe::Batch batch;
        // The writes stop at the first failure, and Commit is then not called.
        committed = writes() && batch.Commit();
    }
    wallet.Refresh();
    return committed ? LedgerResult::Done : LedgerResult::Refused;
}

}  // namespace

LedgerResult Buy(Wallet& wallet, std::string_view block, int price) {
    if (block.empty() || price < 0) return LedgerResult::Refused;
    // A balance equal to the price is enough.
    if (wallet.Balance() < price) return LedgerResult::NoMoney;
    return InOneCommit(wallet, [&] {
        return wallet.Add(-price) && PlayerPrefsSafe::AddInt(block, 1) &&
               PlayerPrefsSafe::AddInt(keys::DailyTaskValue(kBoughtTask), 1);
    });
}

LedgerResult Sell(Wallet& wallet, std::string_view block, int price) {
    if (block.empty() || price < 0) return LedgerResult::Refused;
    const int owned = PlayerPrefsSafe::GetInt(block);
    if (owned <= 0) return LedgerResult::NothingOwned;
    // Half the price, rounded down: 15 earns 7 and 1 earns 0.
    const int earned = price / 2;
    return InOneCommit(wallet, [&] {
        return wallet.Add(earned) && PlayerPrefsSafe::SetInt(block, owned - 1) &&
               PlayerPrefsSafe::AddInt(keys::DailyTaskValue(kEarnedTask), earned);
    });
}

// Changes the count alone; money and daily tasks stay as they are.
bool TakeFromStock(std::string_view block, int count) {
    return PlayerPrefsSafe::AddInt(block, -count);
}

bool ReturnToStock(std::string_view block, int count) {
    return PlayerPrefsSafe::AddInt(block, count);
}

}  // namespace block_ledger

}  // namespace game
