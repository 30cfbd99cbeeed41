// Placeholder bodies until the projectiles and effects are built.
#include "game/combat/combat_effects.h"
#include "game/combat/floating_text.h"
#include "game/combat/grenade_projectile.h"
#include "game/combat/rocket_projectile.h"
#include "game/combat/trail_instance.h"

namespace game {

void RegisterCombatEffects() {}
void RocketProjectile::Launch(const ProjectileLaunch& launch) {
    launch_ = launch;
}
void RocketProjectile::Explode() {
    dest_ = true;
}
void GrenadeProjectile::Launch(const ProjectileLaunch& launch) {
    launch_ = launch;
}
engine::Rigidbody* GrenadeProjectile::body() const {
    return nullptr;
}
void GrenadeProjectile::Explode() {
    dest_ = true;
}
void TrailInstance::Calculate(float, engine::Vector3, engine::Vector3) {}
void FloatingText::SetText(const std::string&) {}

}  // namespace game
