#pragma once
// The battle's target registry and result counter: every vehicle root registers here, and
// block damage and vehicle destruction report what the player achieved.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/safe_int.h"

namespace game {

class TargetsHelper : public engine::Component {
public:
    static inline TargetsHelper* instanse = nullptr;

    SafeInt DestroyerAI;
    SafeInt Damage;
    SafeInt ShotDownBlock;
    bool endGame = false;
    bool netGame = false;
    bool pvpMode = false;
    bool playerDestroy = false;
    std::vector<engine::Weak<engine::GameObject>> targetAim;

    static void RegisterTarget(engine::GameObject* newTarget);
    static std::vector<engine::Weak<engine::GameObject>>* GetTarget();
    // Adds to this battle's counts; valDestory and valShotDB are 0 or 1.
    static void SetDamageStatick(int valDestory, int valDamage, int valShotDB);
    static void PlayerDestroy();

    void SetDamage(int valDestory, int valDamage, int valShotDB);

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "TargetsHelper"; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
