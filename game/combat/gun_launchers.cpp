// Rocket and grenade launchers: the projectile is created at the muzzle and carries the hit
// from there. A grenade is thrown at the next physics step, harder the farther the target.
#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/effect_paths.h"
#include "game/combat/effect_spawn.h"
#include "game/combat/grenade_projectile.h"
#include "game/combat/gun_vehicle.h"
#include "game/combat/projectile_launch.h"
#include "game/combat/rocket_projectile.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

void GunVehicle::TryRocket() {
    if (!SwitchOn() || !ReadyToFire(true)) return;
    StartCooldown();
    SpendEnergy();
    LaunchRocket(false);
    ReportShot(0, 1, 0);
}

void GunVehicle::TryGrenade() {
    // A lobbed grenade needs no line of sight.
    if (!SwitchOn() || !ReadyToFire(false)) return;
    StartCooldown();
    SpendEnergy();
    PlayShotSoundAndFlash();
    LaunchGrenade(false);
    ReportShot(0, 0, 1);
}

void GunVehicle::LaunchRocket(bool replay) {
    Transform* muzzle = parts_.muzzle ? parts_.muzzle : transform();
    GameObject* obj = SpawnEffect(effect_paths::kRocket, muzzle->position(), muzzle->rotation());
    if (!obj) return;
    ProjectileLaunch launch;
    launch.target = tempTarget_.get();
    launch.gun = this;
    if (VehicleController* v = vehicle()) launch.shooter = v->gameObject();
    launch.damage = static_cast<int>(entry().damage);
    const DamageData hit = Hit(static_cast<int>(entry().damage));
    launch.ai = !replay && ShooterIsComputer();
    launch.attacker = hit.attacker;
    launch.weapon = kind();
    launch.isClient = replay;
    if (auto* rocket = obj->GetComponent<RocketProjectile>()) rocket->Launch(launch);
}

void GunVehicle::LaunchGrenade(bool replay) {
    Transform* muzzle = parts_.muzzle ? parts_.muzzle : transform();
    GameObject* obj = SpawnEffect(effect_paths::kGrenade, muzzle->position(), muzzle->rotation());
    if (!obj) return;
    if (GameObject* target = tempTarget_.get())
        powerFireGrenade_ = math::Distance(muzzle->position(), target->transform().position());
    ProjectileLaunch launch;
    launch.target = tempTarget_.get();
    launch.gun = this;
    if (VehicleController* v = vehicle()) launch.shooter = v->gameObject();
    launch.damage = static_cast<int>(entry().damage);
    const DamageData hit = Hit(static_cast<int>(entry().damage));
    launch.ai = !replay && ShooterIsComputer();
    launch.attacker = hit.attacker;
    launch.weapon = kind();
    launch.isClient = replay;
    auto* grenade = obj->GetComponent<GrenadeProjectile>();
    if (grenade) grenade->Launch(launch);
    Rigidbody* body = grenade ? grenade->body() : nullptr;
    rigGrenade_ = body ? body : obj->GetComponent<Rigidbody>();
}

void GunVehicle::ThrowPendingGrenade() {
    Rigidbody* body = rigGrenade_.get();
    if (!body) return;
    Transform* muzzle = parts_.muzzle ? parts_.muzzle : transform();
    // 11 x distance + 850: the farther the target, the harder the throw.
    const float force =
        (kGrenadeThrowReference - powerFireGrenade_) * -kGrenadeThrowPerUnit + kGrenadeThrowBase;
    body->AddForce(muzzle->forward() * force, ForceMode::Force);
    rigGrenade_ = nullptr;
    recoilForce_ = force;
    // Kept within bounds for whoever reads it; the throw above is not.
    powerFireGrenade_ = std::clamp(force, kGrenadePowerMin, kGrenadePowerMax);
}

}  // namespace game
