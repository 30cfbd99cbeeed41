#pragma once
// Where the battle's registry shows its results: the result panel with the three counts, the
// money panel counting up, the double-reward offer, the exit button and the verdict. The battle HUD
// implements it; a registry without one (tests, the shooting range's stand-ins) counts and
// pays unseen.
#include <cstdint>
#include <string>

#include "game/combat/battle_payout.h"

namespace game {

class BattleResultsView {
public:
    enum class Category { Destroyed = 0, Damage = 1, ShotDown = 2 };
    enum class Verdict { None, Victory, Defeat, Draw };

    virtual ~BattleResultsView() = default;

    virtual void ShowResultPanel(bool show) = 0;
    virtual void ShowCounts(const BattleCounts& counts) = 0;
    virtual void ShowMoneyPanel() = 0;
    // The amount of one category's money as it counts up ("150$").
    virtual void ShowCategoryMoney(Category category, const std::string& text) = 0;
    // This payout's total for the double reward. `offer` shows the button; while it shows,
    // the pending bonus grows by the total and the button's label names twice the bonus.
    virtual void OfferDoubleReward(int32_t total, bool offer) = 0;
    virtual void ShowExitButton() = 0;
    // "Victory", "Defeat" or "Draw" in the player's language over the result panel; None clears it.
    virtual void ShowVerdict(Verdict verdict) = 0;
};

}  // namespace game
