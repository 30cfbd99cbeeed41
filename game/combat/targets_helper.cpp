#include "game/combat/targets_helper.h"

using namespace engine;

namespace game {

void TargetsHelper::Awake() {
    instanse = this;
}

void TargetsHelper::OnDestroy() {
    if (instanse == this) instanse = nullptr;
}

void TargetsHelper::RegisterTarget(GameObject* newTarget) {
    if (!instanse || !newTarget) return;
    instanse->targetAim.emplace_back(newTarget);
}

std::vector<Weak<GameObject>>* TargetsHelper::GetTarget() {
    return instanse ? &instanse->targetAim : nullptr;
}

void TargetsHelper::SetDamageStatick(int valDestory, int valDamage, int valShotDB) {
    // Outside a battle scene (the garage) there is nothing to count.
    if (instanse) instanse->SetDamage(valDestory, valDamage, valShotDB);
}

void TargetsHelper::SetDamage(int valDestory, int valDamage, int valShotDB) {
    DestroyerAI += valDestory;
    Damage += valDamage;
    ShotDownBlock += valShotDB;
}

void TargetsHelper::PlayerDestroy() {
    if (instanse) instanse->playerDestroy = true;
}

void TargetsHelper::Inspect(Inspector& out) const {
    out.Field("DestroyerAI", static_cast<int>(DestroyerAI));
    out.Field("Damage", static_cast<int>(Damage));
    out.Field("ShotDownBlock", static_cast<int>(ShotDownBlock));
    out.Field("playerDestroy", playerDestroy);
    out.Field("targets", static_cast<int>(targetAim.size()));
}

}  // namespace game
