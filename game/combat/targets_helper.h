#pragma once
// The battle's target registry and result counter: every vehicle root registers here, and
// block damage and vehicle destruction report what the player achieved. Each destroyed
// vehicle shows the result panel; when the battle finishes it pays money, adds to the
// lifetime statistics and the daily tasks and, in the derby, raises the level.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/combat/battle_payout.h"
#include "game/core/safe_float.h"
#include "game/core/safe_int.h"

namespace game {

class UIelement;

class TargetsHelper : public engine::Component {
public:
    static constexpr float kPanelSeconds = 5.0f;  // the result panel, then the money panel, stay this long
    static constexpr int kModeDerby = 1;          // "typeGame" numbers
    static constexpr int kModeMirror = 2;
    static constexpr int kModePvp = 4;
    // A battle with an end in which no block lost strength for this long ends as a draw.
    static constexpr float kDrawAfterSeconds = 60.0f;

    static inline TargetsHelper* instance = nullptr;

    SafeInt DestroyerAI;
    SafeInt Damage;
    SafeInt ShotDownBlock;
    // This payout's money per category, and the amounts shown counting up toward them.
    SafeInt moneyDestroyerAI;
    SafeInt moneyDamage;
    SafeInt moneyShotDownBlock;
    SafeFloat tempMoneyDestroyerAI;
    SafeFloat tempMoneyDamage;
    SafeFloat tempMoneyShotDownBlock;
    bool endGame = false;
    bool netGame = false;
    bool pvpMode = false;
    bool playerDestroy = false;
    // The shooting range: a registry for the target choice only; nothing is counted or paid.
    bool practice = false;
    std::vector<engine::Weak<engine::GameObject>> targetAim;
    engine::Weak<UIelement> uIelement;

    static void RegisterTarget(engine::GameObject* newTarget);
    static std::vector<engine::Weak<engine::GameObject>>* GetTarget();
    // Adds to this battle's counts; valDestroy and valShotDB are 0 or 1. A destroyed vehicle
    // shows the result panel.
    static void SetDamageStatic(int valDestroy, int valDamage, int valShotDB);
    static void PlayerDestroy();

    void SetDamage(int valDestroy, int valDamage, int valShotDB);
    // The result panel; `finish` ends the battle whatever is left of it.
    engine::Routine ShowPanelDestroyEnemy(bool finish);
    // Forgets the registered vehicles that no longer exist.
    void DropMissingTargets();
    BattleCounts counts() const;
    // The battle ended with both sides standing.
    bool draw() const { return draw_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "TargetsHelper"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    UIelement* hud() const;
    void ShowCounts(UIelement& hud) const;
    void AddToStatistics(int mode);
    void Pay(int mode);
    void OfferDoubleReward(int32_t total);
    void CountUpMoney(float deltaTime);
    void RememberPlayerVehicle();
    // Ends a battle with an end however its last opponent went, and one nobody can end.
    void WatchForEnd();
    int64_t StrengthLeft(int& opponentsLeft) const;

    CountsBook statisticsBook_;
    PayoutBook payoutBook_;
    int32_t paidDriveDistance_ = 0;
    int32_t playerDriveDistance_ =
        0;  // kept while the player's vehicle lives; it is removed 1 s after its end
    bool playerAlive_ = false;
    bool winCounted_ = false;
    // The end watch: routines still deciding, whether an opponent ever stood, whether the
    // finish is decided, and when the strength on the field last changed.
    int deciding_ = 0;
    bool sawOpponent_ = false;
    bool finishing_ = false;
    bool draw_ = false;
    int64_t strengthLeft_ = -1;
    float strengthChangedAt_ = 0;
};

}  // namespace game
