#pragma once
// The ten daily task kinds with their targets and money rewards, the draw of three different
// kinds and the 12-hour period measured on the platform's UTC clock.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

enum class DailyTaskEnum {
    Buy3Block,
    Destroy5EnemyAI,
    Destroy3EnemyOnline,
    Drive6Km,
    ShotDownBlock15,
    Damage2500,
    Win3PvP,
    Win3Mirror,
    Buy1Space,
    Earn1000Money,
};

namespace daily_task_rules {

constexpr int kKinds = 10;
constexpr int kSlots = 3;
constexpr int64_t kPeriodSeconds = 43200;  // tasks are drawn anew 12 hours after the last draw
constexpr std::array<int32_t, kKinds> kTargets{3, 5, 3, 5000, 15, 2500, 3, 3, 1, 1000};
constexpr std::array<int32_t, kKinds> kRewards{100, 300, 500, 150, 250, 150, 250, 500, 300, 250};

enum Status : int32_t { kNew = 0, kActive = 1, kRewarded = 2 };

// Three different kinds, from the engine's seeded random numbers, among the kinds whose mode
// this build offers (a task for a mode the player cannot start could never be done).
std::array<int, kSlots> Draw();
// The scene a kind's counter is raised in when only one mode raises it, else empty.
std::string_view ModeSceneOf(DailyTaskEnum kind);
bool Offered(DailyTaskEnum kind);
// Whole seconds from the stored "curDate" text to now; 0 when absent or unreadable. A clock
// set back before the draw gives a negative span, which never counts as a period passed.
int64_t ElapsedSeconds(std::string_view curDate, int64_t nowUnixSeconds);
// "h:mm:ss" of the time left in the period (hours without a leading zero; never below 0).
std::string Countdown(double secondsLeft);
// A kind read from the store, or -1 when it names none.
int KindOf(int32_t stored);

}  // namespace daily_task_rules

}  // namespace game
