/*
 * Decides at start whether a daily gift is due, shows the row and pays the gift when it is taken.
 * CheckDay loads the stored progress, has gift_row judge it against today's date and raises
 * offered_; ReceiveGift pays only while that flag is up, and stores the date CheckDay took.
 * currentReceive is both the number of gifts taken and the index of the next one. The stored
 * values are read back after a write instead of being changed in the members.
 */
#include "game/progression/reward_every_day.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/localization_text.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/prize_ledger.h"
#include "game/garage/build_vehicle.h"
#include "game/garage/button_block.h"
#include "game/menu/menu_ui.h"
#include "game/progression/loot_box.h"

namespace game {

using engine::PlayerPrefs;

// Slot order is day order, so an entry's index is the currentReceive that pays it: 0 gives 300 of
// plmSelf, 6 gives two of lb.
const std::array<RewardEveryDay::RewardSet, gift_row::kGifts>& RewardEveryDay::DefaultRewardSets() {
    static const std::array<RewardSet, gift_row::kGifts> kSets{{
        {300, keys::plmSelf},
        {2, "Block_x2"},
        {1, keys::lb},
        {600, keys::plmSelf},
        {2, keys::spaceBlockSelf},
        {2, "Wheel_ordinary"},
        {2, keys::lb},
    }};
    return kSets;
}

void RewardEveryDay::Start() {
    CheckDay();
}

void RewardEveryDay::Load() {
    currentData = PlayerPrefs::GetInt(keys::currentData);
    currentMM = PlayerPrefs::GetInt(keys::currentMM);
    currentReceive = PlayerPrefsSafe::GetInt(keys::currentReceive);
}

void RewardEveryDay::CheckDay() {
    Load();
    const engine::DateTime today = engine::Clock::Now();
    curD = today.day;
    curM = today.month;
    today_ = gift_row::DayNumber(today);
    gift_row::State state{currentData, currentMM, currentReceive, std::nullopt};
    // giftDay stays empty when the key is absent, so a missing value isn't taken for day 0.
    if (PlayerPrefs::HasKey(kGiftDayKey)) state.giftDay = PlayerPrefs::GetInt(kGiftDayKey);
    const gift_row::Decision d = gift_row::Check(state, today);
    // Dropped before the early returns, so a repeated check can't leave an earlier offer open.
    offered_ = false;
    if (d.finished || !d.offer) return;
    // A restart is stored as no gifts taken and the last one dated yesterday, which makes today's
    // gift the next in line: on the 10th currentData becomes 9 and the gift day today_ - 1.
    if (d.restart) {
        PlayerPrefsSafe::Batch batch;
        PlayerPrefsSafe::SetInt(keys::currentReceive, 0);
        PlayerPrefs::SetInt(keys::currentData, curD - 1);
        PlayerPrefs::SetInt(keys::currentMM, curM);
        PlayerPrefs::SetInt(kGiftDayKey, static_cast<int>(today_ - 1));
        if (!batch.Commit()) engine::Log::Warning("Ряд подарков не записан");
        Load();
    }
    // currentReceive indexes the gift arrays, so a stored value outside 0..6 offers nothing.
    if (currentReceive < 0 || currentReceive >= gift_row::kGifts) return;
    offered_ = true;
    ShowRow();
}

// "{0} day" with 3 gives "3 day", and "Day" gives "Day 3". Only the first "{0}" is replaced.
std::string RewardEveryDay::DayCaption(const std::string& format, int day) {
    const std::string number = std::to_string(day);
    std::string out = format;
    if (const size_t at = out.find("{0}"); at != std::string::npos) return out.replace(at, 3, number);
    return out + " " + number;
}

void RewardEveryDay::ShowRow() {
    if (engine::GameObject* panel = PanelRewardEveryDay.get()) panel->SetActive(true);
    const std::string day = LocalizationText::GetText("textDay");
    const std::string receive = LocalizationText::GetText("text_btn_receive");
    for (int i = 0; i < gift_row::kGifts; ++i) {
        const size_t at = static_cast<size_t>(i);
        // Days read from 1 on screen: "Day 0" reads as a fault to players.
        if (engine::ui::Text* t = textDay[at].get()) t->text = DayCaption(day, i + 1);
        if (engine::ui::Text* t = text_btn_receive[at].get()) t->text = receive;
        if (engine::GameObject* cover = ImageNoise[at].get()) {
            // With currentReceive at 2, slots 0 and 1 are covered and marked, slot 2 is open, and
            // 3 to 6 are covered without a mark.
            cover->SetActive(i != currentReceive);
            // Gifts already taken keep their cover with a mark.
            if (engine::Transform* mark =
                    cover->transform().childCount() > 0 ? cover->transform().GetChild(0) : nullptr)
                mark->gameObject()->SetActive(i < currentReceive);
        }
    }
}

void RewardEveryDay::ReceiveGift(int slot) {
    // Only today's gift, once: a covered button or a second press pays nothing.
    if (!offered_ || slot != currentReceive || slot < 0 || slot >= gift_row::kGifts) return;
    const RewardSet& gift = rewardSets[static_cast<size_t>(slot)];
    const int received = currentReceive + 1;
    const int day = curD, month = curM;
    const int64_t todayNumber = today_;
    // The progress writes are handed over with the prize, so paying and moving the row on are one
    // operation. The chain of && stops at the first failed write and reports false.
    const bool credited = prize_ledger::Credit({{gift.namePlayerPref, gift.numberUnits}}, [&] {
        return PlayerPrefsSafe::SetInt(keys::currentReceive, received) &&
               PlayerPrefs::SetInt(keys::currentData, day) && PlayerPrefs::SetInt(keys::currentMM, month) &&
               PlayerPrefs::SetInt(kGiftDayKey, static_cast<int>(todayNumber));
    });
    // Without a credit the offer and the panel stay as they are, so the player can press again.
    if (!credited) return;
    offered_ = false;
    Load();
    MenuUI* menu = MenuUI::Current();
    // The new amounts are in the store by now; what follows only refreshes the displays that
    // exist.
    if (menu) {
        menu->GetMoney();
        if (engine::GameObject* list = menu->build().blockList())
            for (engine::Transform* child : list->transform().children())
                if (auto* button = child->gameObject()->GetComponent<ButtonBlock>())
                    button->CheckNumberBlock();
    }
    if (LootBox::Current()) LootBox::Current()->CheckLootBox();
    if (auto* build = GetComponent<BuildVehicle>()) build->RefreshNumberBlock();
    if (engine::GameObject* panel = PanelRewardEveryDay.get()) panel->SetActive(false);
}

}  // namespace game
