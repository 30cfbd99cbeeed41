/*
 * Carries out the money and stock side of the garage and answers with sounds, panels and refreshed
 * counts. Buying and selling go through block_ledger, which reaches the menu's balance by way of
 * MenuWallet, and the result it returns decides the feedback. Placing and deleting a block move no
 * money here: they hand the vehicle's SaveNow a stock change together with its opposite. The four
 * operations read the block name from the shared selection, so it has to name the right block
 * before they are called.
 */
#include "game/garage/block_shop.h"

#include "engine/core/log.h"
#include "game/core/player_prefs_safe.h"
#include "game/garage/block_ledger.h"
#include "game/garage/block_palette.h"
#include "game/garage/block_selection.h"
#include "game/garage/figures_display.h"
#include "game/garage/garage_context.h"
#include "game/menu/menu_ui.h"

namespace game {

namespace {

constexpr const char* kNoMoneyLog = "Недостаточно денег!";
constexpr const char* kRefusedLog = "Покупка не записана";

// The menu's wallet. A change it refuses leaves the balance as it was, which is how a refusal
// is seen whatever SetMoney reports.
class MenuWallet : public Wallet {
public:
    explicit MenuWallet(MenuUI& menu) : menu_(menu) {}
    int Balance() override { return menu_.GetMoney(); }
    bool Add(int amount) override { return menu_.SetMoney(amount); }
    void Refresh() override { menu_.GetMoney(); }

private:
    MenuUI& menu_;
};

}  // namespace

void BlockShop::Buy() {
    MenuUI* menu = context_.menu();
    if (!menu) return;
    context_.Play(menu->sounds().click());
    // The click has already sounded, so a press with nothing selected is still heard but changes
    // nothing.
    if (selection_.name.empty()) return;
    MenuWallet wallet(*menu);
    switch (block_ledger::Buy(wallet, selection_.name, selection_.price)) {
        case LedgerResult::Done:
            selection_.RefreshButton();
            menu->shop().ShowSaleButton(true);
            context_.Play(menu->sounds().cash());
            return;
        case LedgerResult::NoMoney:
            engine::Log::Info(kNoMoneyLog);
            context_.Play(menu->sounds().noMoney());
            menu->FlashMoney();
            return;
        default:
            engine::Log::Warning(kRefusedLog);
            context_.Play(menu->sounds().error());
            return;
    }
}

void BlockShop::Sell() {
    MenuUI* menu = context_.menu();
    if (!menu) return;
    context_.Play(menu->sounds().click());
    if (selection_.name.empty()) return;
    MenuWallet wallet(*menu);
    const LedgerResult result = block_ledger::Sell(wallet, selection_.name, selection_.price);
    // With nothing to sell, the method ends after the click: the panels, counts and figures stay
    // as they are.
    if (result == LedgerResult::NothingOwned) return;
    if (result != LedgerResult::Done) {
        engine::Log::Warning(kRefusedLog);
        context_.Play(menu->sounds().error());
        return;
    }
    context_.Play(menu->sounds().sale());
    selection_.RefreshButton();
    // The count is read again after the sale, so selling the last block (1 to 0) hides the sale
    // button, while going from 2 to 1 leaves it.
    if (PlayerPrefsSafe::GetInt(selection_.name) <= 0) menu->shop().ShowSaleButton(false);
    menu->shop().CloseSaleConfirm();
    figures_.Show();
}

void BlockShop::TakeNewBlock(int count) {
    if (MenuUI* menu = context_.menu()) context_.Play(menu->sounds().click());
    // The stock and the file in one commit: a kill keeps both or neither.
    const std::string name = selection_.name;
    // The name is captured by value, so both functions keep the same block even if the selection
    // changes. The second is the exact opposite of the first, with the same count.
    context_.vehicle().SaveNow({[name, count] { return block_ledger::TakeFromStock(name, count); },
                                [name, count] { return block_ledger::ReturnToStock(name, count); }});
    selection_.RefreshButton();
}

void BlockShop::ReturnPlacedBlock(int count) {
    if (MenuUI* menu = context_.menu()) context_.Play(menu->sounds().click());
    const std::string name = selection_.name;
    context_.vehicle().SaveNow({[name, count] { return block_ledger::ReturnToStock(name, count); },
                                [name, count] { return block_ledger::TakeFromStock(name, count); }});
    // Refreshes the palette's counts as a whole, where taking a block refreshes just the selected
    // button.
    palette_.RefreshCounts();
}

}  // namespace game
