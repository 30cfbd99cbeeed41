#pragma once
// What a battle's counts pay, and the part of them that is new since they were last booked.
// Every showing of the result panel books only what is new, so three kills in one battle add
// 3 to the statistics and pay 150, not 1 + 2 + 3 and 50 + 100 + 150.
#include <cstdint>

namespace game {

struct BattleCounts {
    int32_t destroyed = 0;
    int32_t damage = 0;
    int32_t shotDown = 0;
};

struct BattleMoney {
    int32_t destroyed = 0;
    int32_t damage = 0;
    int32_t shotDown = 0;
    int32_t total() const;
};

inline constexpr int32_t kMoneyPerDestroyed = 50;     // $ per vehicle destroyed
inline constexpr int32_t kDamagePerDollar = 18;       // strength points per $ (whole dollars)
inline constexpr int32_t kMoneyPerShotDownBlock = 4;  // $ per block shot down

// Money for counts: destroyed x 50, damage / 18 in whole numbers, shot down x 4 (saturating).
BattleMoney MoneyFor(const BattleCounts& counts);

// Counts already booked; Take returns what is new in `now` and books it.
class CountsBook {
public:
    BattleCounts Take(const BattleCounts& now);
    const BattleCounts& booked() const { return booked_; }

private:
    BattleCounts booked_;
};

struct Payout {
    BattleCounts fresh;  // counts new since the last payout
    BattleMoney money;   // what they pay
};

// Counts already paid for; Take returns the counts and money `now` adds beyond them and books
// `now`. Damage pays per whole 18 of the running total, so damage spread over several payouts
// loses no dollar to rounding.
class PayoutBook {
public:
    Payout Take(const BattleCounts& now);

private:
    CountsBook counts_;
};

}  // namespace game
