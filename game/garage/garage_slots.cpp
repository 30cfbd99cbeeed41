/*
 * Runs the slot buttons and the sale of block capacity. A slot press either loads an owned slot,
 * by storing its number and reloading the vehicle, or buys it; both kinds of purchase compare the
 * price with the wallet, then go through one ledger call whose result tells whether the sale went
 * through. Capacity is read from the store again before it is priced, and a purchase reopens the
 * panel with the next price.
 */
#include "game/garage/garage_slots.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/prize_ledger.h"
#include "game/core/save_arr_vehicle.h"
#include "game/garage/block_placement.h"
#include "game/garage/figures_display.h"
#include "game/garage/garage_context.h"
#include "game/menu/localized_text.h"
#include "game/menu/menu_ui.h"

namespace game {

namespace {

constexpr const char* kNoMoneyLog = "Недостаточно денег!";
constexpr const char* kCapacityTask = "dailyTaskValue_8";  // capacity bought

}  // namespace

bool GarageSlots::Bought(int slot) {
    return engine::PlayerPrefs::GetInt(keys::GaragePlaceBuy(slot)) == 1;
}

int GarageSlots::CurrentSlot() {
    return engine::PlayerPrefs::GetInt(keys::changePlace);
}

int32_t GarageSlots::CapacityPrice(int32_t capacity) {
    // Computed in 64 bits and then clamped: 25 gives 1600, while 5 would give -400 and is raised
    // to 100. Large capacities stop at INT32_MAX instead of wrapping.
    const int64_t price = int64_t{capacity} * kCapacityPricePerBlock - kCapacityPriceOffset;
    return static_cast<int32_t>(std::clamp<int64_t>(price, kLeastCapacityPrice, INT32_MAX));
}

int32_t GarageSlots::MostCapacity() {
    return static_cast<int32_t>(SaveArrVehicle::kMaxEntries) + 1;
}

void GarageSlots::NoMoney() {
    MenuUI* menu = context_.menu();
    // Logged before the menu check, so the refusal leaves a trace without a menu too.
    engine::Log::Info(kNoMoneyLog);
    if (!menu) return;
    context_.Play(menu->sounds().noMoney());
    menu->FlashMoney();
}

void GarageSlots::Start() {
    RefreshLabels();
}

void GarageSlots::ChooseSlot(int slot) {
    MenuUI* menu = context_.menu();
    if (!menu) return;
    if (Bought(slot) && CurrentSlot() == slot) return;
    // The block in hand belongs to the slot shown now: it goes back before another is shown.
    placement_.PutBack();
    // Guards the price table index below; any other number only puts the block back and refreshes
    // the labels.
    if (slot >= 0 && slot < kSlots) {
        context_.Play(menu->sounds().click());
        if (slot == 0 || Bought(slot)) {
            // A vehicle still assembling belongs to the slot shown now: switching would save it
            // into the other slot's file.
            if (placement_.blockInHand() || context_.vehicle().assembling()) {
                engine::Log::Info("Слот не сменён: машина ещё собирается");
                context_.Play(menu->sounds().error());
            } else {
                // The slot number is stored before Reload(), which has to read the newly chosen
                // slot.
                engine::PlayerPrefs::SetInt(keys::changePlace, slot);
                context_.vehicle().Reload();
            }
        } else {
            const int32_t price = kSlotPrices[static_cast<size_t>(slot)];
            if (menu->GetMoney() < price) {
                NoMoney();
            } else {
                // The price goes in as a negative credit, and the ownership mark is written by the
                // callback of the same call. The slot is not loaded yet: that takes a second
                // press, which then finds it bought.
                const bool paid = prize_ledger::Credit({{keys::plmSelf, -price}}, [slot] {
                    return engine::PlayerPrefs::SetInt(keys::GaragePlaceBuy(slot), 1);
                });
                menu->GetMoney();
                if (paid)
                    context_.Play(menu->sounds().cash());
                else
                    context_.Play(menu->sounds().error());
            }
        }
    }
    RefreshLabels();
}

void GarageSlots::SetActiveGarage() {
    MenuUI* menu = context_.menu();
    if (!menu) return;
    engine::GameObject* panel = menu->cards().garageSlots();
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    // Labels are refreshed on opening only; a panel being hidden needs none.
    if (panel->activeSelf()) RefreshLabels();
}

void GarageSlots::RefreshLabels() {
    for (int i = 0; i < kSlots; ++i) {
        const std::string price = std::to_string(kSlotPrices[static_cast<size_t>(i)]) + "$";
        engine::ui::Text* label = refs.text_place[static_cast<size_t>(i)].get();
        if (i == 0 || Bought(i))
            LocalizedText::Show(label, "text_vehicle_load");
        else
            LocalizedText::Show(label, "text_place_buy", " " + price);
    }
}

void GarageSlots::OpenCapacityPanel() {
    MenuUI* menu = context_.menu();
    if (!menu) return;
    context_.Play(menu->sounds().click());
    maxBlockNumber_ = PlayerPrefsSafe::GetInt(keys::spaceBlockSelf);
    menu->build().OpenCapacity(std::to_string(CapacityPrice(maxBlockNumber_)) + "$");
}

void GarageSlots::BuyCapacity() {
    MenuUI* menu = context_.menu();
    if (!menu) return;
    context_.Play(menu->sounds().click());
    // The capacity as stored now: a prize since the panel opened, or no opening at all, never
    // sells a block of capacity at an older, lower price.
    maxBlockNumber_ = PlayerPrefsSafe::GetInt(keys::spaceBlockSelf);
    // At the limit nothing is charged, whatever the wallet holds.
    if (maxBlockNumber_ >= MostCapacity()) {
        engine::Log::Info("Больше блоков машина не вмещает");
        context_.Play(menu->sounds().error());
        menu->build().FlashBlockLimit();
        return;
    }
    const int32_t price = CapacityPrice(maxBlockNumber_);
    if (menu->GetMoney() < price) {
        NoMoney();
        return;
    }
    // At capacity 12 this takes 300, raises the capacity to 13 and counts one for the daily task.
    const bool bought =
        prize_ledger::Credit({{keys::plmSelf, -price}, {keys::spaceBlockSelf, 1}, {kCapacityTask, 1}}, {});
    menu->GetMoney();
    if (!bought) {
        context_.Play(menu->sounds().error());
        return;
    }
    // Buying capacity leaves the entry count alone, so without this the count text and colour
    // would keep the old capacity.
    figures_.RecountNextFrame();
    OpenCapacityPanel();
}

void GarageSlots::UpdateSpaceBlock() {
    MenuUI* menu = context_.menu();
    if (!menu) return;
    const int entries = context_.vehicle().EntryCount();
    const int32_t capacity = PlayerPrefsSafe::GetInt(keys::spaceBlockSelf);
    // Text only: the tint and the other figures wait for the next recount.
    menu->figures().Set(Figure::Blocks, std::to_string(entries) + "/" + std::to_string(capacity));
}

void GarageSlots::RefreshNumberBlock() {
    figures_.RecountNextFrame();
}

}  // namespace game
