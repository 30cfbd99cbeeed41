/*
 * Runs the tasks panel on values kept in the preferences: the time of the draw, a kind and a
 * status for each slot, and the count of paid tasks. Opening the panel, or starting with the
 * period over, leads to ShowAndRefresh, which draws first and then lets the slots reload
 * themselves from the store. The box reward needs both the slots' statuses and the stored count to
 * be full.
 */
#include "game/progression/daily_rewards.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/prize_ledger.h"
#include "game/menu/menu_ui.h"
#include "game/progression/daily_task.h"
#include "game/progression/loot_box.h"

namespace game {

using namespace daily_task_rules;

namespace {

void Show(const DailyRewards::ObjectRef& obj, bool active) {
    if (engine::GameObject* o = obj.get()) o->SetActive(active);
}

void SetText(const DailyRewards::TextRef& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->text = value;
}

}  // namespace

void DailyRewards::PlayClick() const {
    MenuUI* menu = MenuUI::Current();
    auto* source = GetComponent<engine::AudioSource>();
    if (menu && source && menu->sounds().click()) source->PlayOneShot(menu->sounds().click());
}

int64_t DailyRewards::Elapsed() {
    return ElapsedSeconds(engine::PlayerPrefs::GetString(keys::curDate), engine::Clock::UnixSeconds());
}

// Counts the status each slot object holds in memory, not the store, so after a draw the slots
// must run SetTask before this count is right. A slot whose reference is gone counts as not
// rewarded.
int DailyRewards::RewardedSlots() const {
    int done = 0;
    for (const auto& slot : TaskDay)
        if (DailyTask* t = slot.get(); t && t->GetStatusTask() == kRewarded) ++done;
    return done;
}

void DailyRewards::DrawTasks(bool resetBoxCount) {
    const std::array<int, kSlots> kinds = Draw();
    PlayerPrefsSafe::Batch batch;
    engine::PlayerPrefs::SetString(keys::curDate,
                                   engine::Clock::FormatUniversalSortable(engine::Clock::UtcNow()));
    for (int i = 0; i < kSlots; ++i) {
        PlayerPrefsSafe::SetInt(keys::CurTask(i), kinds[static_cast<size_t>(i)]);
        // kNew makes the slot's next SetTask activate it and zero its counter; the counters are
        // not touched here.
        PlayerPrefsSafe::SetInt(keys::StatusTask(i), kNew);
    }
    if (resetBoxCount) PlayerPrefsSafe::SetInt(keys::boxTask, 0);
    if (!batch.Commit()) {
        engine::Log::Warning("Задания не записаны");
        return;
    }
    engine::Log::Info("Set time");
}

// The garage's card queue holds the panel back while the name, the gift row or a question is up.
void DailyRewards::Start() {
    SetDailyTask();
}

void DailyRewards::SetDailyTask() {
    const int done = RewardedSlots();
    // The flag is 0 until the first draw has been made; after that, new draws depend on the period
    // alone.
    if (engine::PlayerPrefs::GetInt(keys::setTask) == 0) {
        DrawTasks(false);
        engine::PlayerPrefs::SetInt(keys::setTask, 1);
        for (const auto& slot : TaskDay)
            if (DailyTask* t = slot.get()) t->SetTask();
        Show(PanelDailyTasks, true);
    }
    SetText(TextCurTaskValue, std::to_string(kSlots - done));
    // The period has passed: the panel opens with the new draw in it, not with empty slots.
    if (Elapsed() >= kPeriodSeconds) ShowAndRefresh();
}

void DailyRewards::OpenDailyTasks() {
    PlayClick();
    ShowAndRefresh();
}

void DailyRewards::CloseDailyTasks() {
    PlayClick();
    Show(PanelDailyTasks, false);
    ShowBadge();
}

void DailyRewards::ShowAndRefresh() {
    Show(PanelDailyTasks, true);
    // Read once, before DrawTasks rewrites the date, so the draw and the countdown below rest on
    // the same value. 43199 seconds keep the old tasks, 43200 draw new ones.
    const int64_t elapsed = Elapsed();
    if (elapsed >= kPeriodSeconds) DrawTasks(true);
    for (const auto& slot : TaskDay)
        if (DailyTask* t = slot.get()) {
            // Must follow the draw: the slot picks up its new kind and status here, before
            // RewardedSlots counts it below.
            t->SetTask();
            // The draw just made starts the countdown afresh.
            t->SetTime(static_cast<float>(elapsed >= kPeriodSeconds ? 0 : elapsed));
        }
    const int done = RewardedSlots();
    // Each paid task adds 1 to boxTask and paying the box sets it to 0, so three slots that stay
    // rewarded do not bring the button back.
    const bool boxReady = done == kSlots && PlayerPrefsSafe::GetInt(keys::boxTask) >= kSlots;
    Show(ButtonGetRevard, boxReady);
    if (boxReady) return;
    SetText(TextStatusReward, std::to_string(done) + "/3");
    if (engine::ui::Image* fill = RewardStatusFill.get())
        fill->SetFillAmount(static_cast<float>(done) / kSlots);
}

void DailyRewards::ShowBadge() {
    SetText(TextCurTaskValue, std::to_string(kSlots - RewardedSlots()));
}

void DailyRewards::GetReward() {
    PlayClick();
    // Repeats the panel's two conditions, so a press on a button left showing pays nothing.
    if (PlayerPrefsSafe::GetInt(keys::boxTask) < kSlots || RewardedSlots() != kSlots) return;
    const bool granted =
        prize_ledger::Credit({{keys::lb, 1}}, [] { return PlayerPrefsSafe::SetInt(keys::boxTask, 0); });
    if (!granted) return;
    SetText(TextStatusReward, "0/3");
    if (engine::ui::Image* fill = RewardStatusFill.get()) fill->SetFillAmount(0);
    Show(ButtonGetRevard, false);
    // The loot box button takes its count from the store, so it is refreshed after the credit.
    if (LootBox::Current()) LootBox::Current()->CheckLootBox();
}

}  // namespace game
