#include "game/combat/weapon_maker.h"

#include "game/combat/gun_vehicle.h"
#include "game/core/block_definition.h"

namespace game {

namespace {
VehicleWeapon* MakeGun(engine::GameObject& block, const GunDef& g, const WeaponParts& parts) {
    auto* gun = block.AddComponent<GunVehicle>();
    gun->fireRate = g.fireRate;
    gun->damage = g.damage;
    gun->powerConsumption = g.powerConsumption;
    gun->scatter = g.scatter;
    gun->lengthRay = g.lengthRay;
    gun->kind = g.kind;
    gun->GunRotate = parts.turn;
    gun->GunTrunk = parts.barrel;
    gun->pointSpawnBullets = parts.muzzle;
    gun->flashParticles = parts.flashes;
    gun->sndFire = g.sndFire;
    gun->projectile = g.projectile;
    return gun;
}
}  // namespace

void InstallWeapons() {
    VehicleWeapon::SetMaker(MakeGun);
}

}  // namespace game
