/*
 * Supplies the calculations behind the daily tasks: the draw of kinds, the time since the stored
 * draw, the countdown text and the check of a stored kind. Draw filters its shuffled kinds through
 * Offered, which asks ModeSceneOf for a scene name and the scene manager whether that scene
 * exists.
 */
#include "game/progression/daily_task_rules.h"

#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/clock.h"
#include "game/garage/mode_launcher.h"

namespace game {

namespace daily_task_rules {

std::string_view ModeSceneOf(DailyTaskEnum kind) {
    // The scene names come from the mode choice's own table.
    const char* scene = nullptr;
    switch (kind) {
        case DailyTaskEnum::Destroy3EnemyOnline:
            scene = ModeLauncher::SceneOf(Mode::Online);
            break;
        case DailyTaskEnum::Win3PvP:
            scene = ModeLauncher::SceneOf(Mode::PlayerVersusPlayer);
            break;
        case DailyTaskEnum::Win3Mirror:
            scene = ModeLauncher::SceneOf(Mode::Mirror);
            break;
        default:
            break;
    }
    // A string_view must not be built from a null pointer. Offered takes the empty name to mean
    // that no particular mode is needed.
    return scene ? std::string_view(scene) : std::string_view();
}

bool Offered(DailyTaskEnum kind) {
    const std::string_view scene = ModeSceneOf(kind);
    return scene.empty() || engine::SceneManager::HasScene(std::string(scene));
}

std::array<int, kSlots> Draw() {
    std::array<int, kKinds> kinds{};
    std::iota(kinds.begin(), kinds.end(), 0);
    // Swapping places only reorders the list, so each kind stays in it once and the three taken
    // below differ.
    for (int i = kKinds - 1; i > 0; --i)
        std::swap(kinds[static_cast<size_t>(i)], kinds[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
    // Seven kinds need no particular mode, so three offered ones are always found.
    std::array<int, kSlots> drawn{};
    size_t taken = 0;
    for (int kind : kinds)
        if (taken < drawn.size() && Offered(static_cast<DailyTaskEnum>(kind))) drawn[taken++] = kind;
    return drawn;
}

int64_t ElapsedSeconds(std::string_view curDate, int64_t nowUnixSeconds) {
    const std::optional<engine::DateTime> drawn = engine::Clock::ParseUniversalSortable(curDate);
    // With 0 a missing date looks like a draw made just now, so it never sets off a new one.
    if (!drawn) return 0;
    return nowUnixSeconds - engine::Clock::ToUnixSeconds(*drawn);
}

std::string Countdown(double secondsLeft) {
    // Part seconds are dropped: 3725.9 becomes 3725 and reads 1:02:05.
    const int64_t total = secondsLeft > 0 ? static_cast<int64_t>(std::floor(secondsLeft)) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return buf;
}

int KindOf(int32_t stored) {
    return stored >= 0 && stored < kKinds ? stored : -1;
}

}  // namespace daily_task_rules

}  // namespace game
