/*
 * Converts battle counts to money and pays out only the growth since the last booking. Callers
 * pass running totals, not increments.
 */
#include "game/combat/battle_payout.h"

#include "game/core/checked_math.h"

namespace game {

namespace {
// Multiplies in 64 bits before clamping: 50,000,000 x 50 would overflow int32.
int32_t Times(int32_t count, int32_t each) {
    return ClampToInt32(static_cast<int64_t>(count) * each);
}
}  // namespace

int32_t BattleMoney::total() const {
    return SaturatingAdd(SaturatingAdd(destroyed, damage), shotDown);
}

BattleMoney MoneyFor(const BattleCounts& counts) {
    return {Times(counts.destroyed, kMoneyPerDestroyed), counts.damage / kDamagePerDollar,
            Times(counts.shotDown, kMoneyPerShotDownBlock)};
}

BattleCounts CountsBook::Take(const BattleCounts& now) {
    const BattleCounts fresh{SaturatingSubtract(now.destroyed, booked_.destroyed),
                             SaturatingSubtract(now.damage, booked_.damage),
                             SaturatingSubtract(now.shotDown, booked_.shotDown)};
    booked_ = now;
    return fresh;
}

Payout PayoutBook::Take(const BattleCounts& now) {
    const BattleMoney all = MoneyFor(now);
    // Must be read before counts_.Take, which overwrites the booked counts. Subtracting money
    // totals keeps remainders: damage 10, then 20, pays 0, then 20 / 18 - 0 = 1, while the fresh
    // 10 alone would pay 0.
    const BattleMoney paid = MoneyFor(counts_.booked());
    Payout out;
    out.fresh = counts_.Take(now);
    out.money = {SaturatingSubtract(all.destroyed, paid.destroyed),
                 SaturatingSubtract(all.damage, paid.damage),
                 SaturatingSubtract(all.shotDown, paid.shotDown)};
    return out;
}

}  // namespace game
