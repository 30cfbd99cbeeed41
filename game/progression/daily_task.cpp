/*
 * Moves one task slot from new to active to rewarded, with the store as the lasting copy and
 * statusTask as the copy in memory. SetTask loads the slot and activates a new one, UpdateInfo
 * draws the progress from the stored counter, and GetReward pays through the prize ledger and
 * reloads the slot. While the slot is rewarded, Update counts down from the seconds given to
 * SetTime.
 */
#include "game/progression/daily_task.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/claim_marks.h"
#include "game/core/localization_text.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/prize_ledger.h"
#include "game/menu/menu_ui.h"
#include "game/progression/daily_rewards.h"

namespace game {

using namespace daily_task_rules;

namespace {

void Show(const DailyTask::ObjectRef& obj, bool active) {
    if (engine::GameObject* o = obj.get()) o->SetActive(active);
}

void SetText(const DailyTask::TextRef& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->text = value;
}

void ShowText(const DailyTask::TextRef& text, bool shown) {
    if (engine::ui::Text* t = text.get()) t->gameObject()->SetActive(shown);
}

}  // namespace

void DailyTask::ShowProgressBar(bool shown) {
    engine::ui::Image* fill = TaskStatusFill.get();
    if (!fill) return;
    if (engine::Transform* bar = fill->transform()->parent()) bar->gameObject()->SetActive(shown);
}

void DailyTask::SetTask() {
    // The slot number is the position of the first sibling with this object's name, and it selects
    // the stored kind and status. The slot objects therefore need different names and must stand
    // in slot order from child 0 of their parent.
    idNum = 0;
    if (engine::Transform* parent = transform()->parent()) {
        const auto& siblings = parent->children();
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i]->gameObject()->name() == gameObject()->name()) {
                idNum = static_cast<int>(i);
                break;
            }
    }
    SetText(TextReward, LocalizationText::GetText("dayly_task_reward"));
    SetText(TextBtnGetReward, LocalizationText::GetText("dayly_task_btn_get_reward"));
    const int stored = KindOf(PlayerPrefsSafe::GetInt(keys::CurTask(idNum)));
    // A stored value that names no kind arrives as -1 and becomes 0, Buy3Block, which keeps the
    // table lookups in range.
    Task = static_cast<DailyTaskEnum>(std::max(stored, 0));
    statusTask = PlayerPrefsSafe::GetInt(keys::StatusTask(idNum));
    // The status text is left to Update, which writes the countdown there.
    if (statusTask == kRewarded) {
        SetText(TextTaskInfo, LocalizationText::GetText("text_dayly_task_next_mission"));
        if (engine::ui::Image* fill = TaskStatusFill.get()) fill->SetFillAmount(0);
        ShowProgressBar(true);
        ShowText(TextRevardValue, false);
        Show(ButtonGetRevard, false);
        return;
    }
    if (statusTask == kNew) {
        // The counter belongs to the kind, not to the slot, so progress left by an earlier task of
        // this kind has to be cleared together with the activation.
        PlayerPrefsSafe::Batch batch;
        PlayerPrefsSafe::SetInt(keys::CurTask(idNum), kind());
        PlayerPrefsSafe::SetInt(keys::StatusTask(idNum), kActive);
        PlayerPrefsSafe::SetInt(keys::DailyTaskValue(kind()), 0);
        if (!batch.Commit()) engine::Log::Warning("Задание не записано");
        // With the status now active, the test at the end draws the new task in this same call.
        statusTask = kActive;
        ShowProgressBar(true);
        ShowText(TextRevardValue, true);
        Show(RewardTask, true);
    }
    if (statusTask == kActive) UpdateInfo();
}

void DailyTask::UpdateInfo() {
    const int k = kind();
    const int32_t target = valueTask[static_cast<size_t>(k)];
    SetText(TextTaskInfo, LocalizationText::GetText("text_dayly_task_" + std::to_string(k)));
    SetText(TextRevardValue, std::to_string(rewardTask[static_cast<size_t>(k)]) + "$");
    // A counter may run past its target: 7 against a target of 5 shows 5/5 and counts as done.
    const int32_t v = std::clamp(PlayerPrefsSafe::GetInt(keys::DailyTaskValue(k)), 0, target);
    SetText(TextStatusTask, std::to_string(v) + "/" + std::to_string(target));
    if (engine::ui::Image* fill = TaskStatusFill.get())
        fill->SetFillAmount(static_cast<float>(v) / static_cast<float>(target));
    const bool done = v == target;
    ShowProgressBar(!done);
    Show(ButtonGetRevard, done);
}

void DailyTask::GetReward() {
    MenuUI* menu = MenuUI::Current();
    if (menu)
        if (auto* source = menu->GetComponent<engine::AudioSource>(); source && menu->sounds().click())
            source->PlayOneShot(menu->sounds().click());
    // Pays only an active slot whose counter reached the target: a second press, or a press
    // after the store moved on, pays nothing.
    const int stored = KindOf(PlayerPrefsSafe::GetInt(keys::CurTask(idNum)));
    // Tests the stored values, not Task and statusTask. The kind is checked first because it
    // indexes valueTask in the last condition.
    if (stored < 0 || PlayerPrefsSafe::GetInt(keys::StatusTask(idNum)) != kActive ||
        PlayerPrefsSafe::GetInt(keys::DailyTaskValue(stored)) < valueTask[static_cast<size_t>(stored)]) {
        SetTask();
        return;
    }
    const int slot = idNum;
    // The money, the step towards the box and the new status go into one Credit call; kRewarded
    // then turns away the next press. Win3PvP, for example, pays 250 and adds 1 to boxTask.
    const bool paid =
        prize_ledger::Credit({{keys::plmSelf, rewardTask[static_cast<size_t>(stored)]}, {keys::boxTask, 1}},
                             [slot] { return PlayerPrefsSafe::SetInt(keys::StatusTask(slot), kRewarded); });
    if (menu) menu->GetMoney();
    if (paid) {
        statusTask = kRewarded;
        claim_marks::Note();
    }
    // The panel reloads its slots and sets their elapsed time. Without a panel, the SetTask below
    // is the only refresh.
    if (DailyRewards* p = panel.get()) p->OpenDailyTasks();
    SetTask();
}

void DailyTask::Update() {
    if (statusTask != kRewarded) return;
    // Continues from the elapsed time the panel handed over: 3600 seconds passed leave 39600,
    // shown as 11:00:00. Reaching zero draws nothing here; the draw is made when the panel
    // refreshes.
    secondPassedTemp += engine::Time::deltaTime;
    SetText(TextStatusTask, Countdown(static_cast<double>(kPeriodSeconds) - secondPassedTemp));
}

}  // namespace game
