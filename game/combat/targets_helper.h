#pragma once
// The battle's target registry and result counter: every vehicle root registers here, and
// vehicles report every hit, block shot down and end here; the player's results follow from
// the attacker of each. Each destroyed vehicle shows the result panel; when the battle
// finishes it pays money, adds to the lifetime statistics and the daily tasks and, in the
// derby, raises the level.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/combat/battle_payout.h"
#include "game/combat/battle_results_view.h"
#include "game/core/safe_float.h"
#include "game/core/safe_int.h"
#include "game/vehicle/score_listener.h"
#include "game/vehicle/target_registry.h"

namespace game {

class VehicleController;
class VehicleHud;

class TargetsHelper : public engine::Component, public ScoreListener, public TargetRegistry {
public:
    static constexpr float kPanelSeconds = 5.0f;  // the result panel, then the money panel, stay this long
    static constexpr int kModeDerby = 1;          // "typeGame" numbers
    static constexpr int kModeMirror = 2;
    static constexpr int kModePvp = 4;
    // A battle with an end in which no block lost strength for this long ends as a draw.
    static constexpr float kDrawAfterSeconds = 60.0f;
    // However the fight goes, it ends as a draw this long after the first opponent stood: a
    // vehicle that keeps tumbling under fire and being righted puts the draw off for ever.
    static constexpr float kLongestBattleSeconds = 300.0f;

    // The scene's registry, or null outside a battle.
    static TargetsHelper* Current() { return instance_; }
    static void RegisterTarget(engine::GameObject* newTarget);
    static std::vector<engine::Weak<engine::GameObject>>* GetTarget();
    static void PlayerDestroy();

    // Set on the scene: the battle ends when the enemies are gone and offers the double
    // reward and the exit button.
    void SetEndGame(bool value) { endGame_ = value; }
    bool endGame() const { return endGame_; }
    void SetNetGame(bool value) { netGame_ = value; }
    bool netGame() const { return netGame_; }
    // The shooting range: a registry for the target choice only; nothing is counted or paid.
    void SetPractice(bool value) { practice_ = value; }
    bool practice() const { return practice_; }
    bool playerDestroyed() const { return playerDestroy_; }
    BattleCounts counts() const;
    // The battle ended with both sides standing.
    bool draw() const { return draw_; }

    // The registry as vehicles see it.
    std::vector<engine::Weak<engine::GameObject>>& Targets() override { return targetAim_; }
    void Register(engine::GameObject& root) override;
    // Scoring: the player's results count what the player's side did to its enemies.
    void OnHit(const HitVehicle& target, const DamageData& hit, BlockHit result) override;
    void OnKill(const HitVehicle& victim, const DamageData& lastHit) override;

    // The result panel; `finish` ends the battle whatever is left of it.
    engine::Routine ShowPanelDestroyEnemy(bool finish);
    // Forgets the registered vehicles that no longer exist.
    void DropMissingTargets();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "TargetsHelper"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Adds to this battle's counts; valDestroy and valShotDB are 0 or 1. A destroyed vehicle
    // shows the result panel.
    void SetDamage(int valDestroy, int valDamage, int valShotDB);
    BattleResultsView* view() const;
    VehicleHud* hud() const;
    void AddToStatistics(int mode);
    void Pay(int mode);
    void CountUpMoney(float deltaTime);
    void RememberPlayerVehicle();
    // Ends a battle with an end however its last opponent went, and one nobody can end.
    void WatchForEnd();
    int64_t StrengthLeft(int& opponentsLeft) const;
    // The hit was fired by the player's vehicle.
    bool IsPlayersHit(const DamageData& hit);

    static inline TargetsHelper* instance_ = nullptr;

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
    bool endGame_ = false;
    bool netGame_ = false;
    bool playerDestroy_ = false;
    bool practice_ = false;
    std::vector<engine::Weak<engine::GameObject>> targetAim_;
    engine::Weak<engine::Component> uIelement_;  // the HUD on the same object: view and player

    CountsBook statisticsBook_;
    PayoutBook payoutBook_;
    int32_t paidDriveDistance_ = 0;
    int32_t playerDriveDistance_ =
        0;  // kept while the player's vehicle lives; it is removed 1 s after its end
    bool playerAlive_ = false;
    std::string playerName_;  // the object name of the player's vehicle, once seen
    bool winCounted_ = false;
    // The end watch: routines still deciding, whether an opponent ever stood, whether the
    // finish is decided, and when the strength on the field last changed.
    int deciding_ = 0;
    bool sawOpponent_ = false;
    float firstOpponentAt_ = 0;
    bool finishing_ = false;
    bool draw_ = false;
    int64_t strengthLeft_ = -1;
    float strengthChangedAt_ = 0;
};

}  // namespace game
