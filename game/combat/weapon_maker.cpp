/*
 * Registers a maker with VehicleWeapon that adds a GunVehicle to the block and mounts the given
 * entry and parts.
 */
#include "game/combat/weapon_maker.h"

#include "game/combat/gun_vehicle.h"

namespace game {

namespace {
VehicleWeapon* MakeGun(engine::GameObject& block, VehicleWeapon::Entry entry, const WeaponParts& parts) {
    auto* gun = block.AddComponent<GunVehicle>();
    gun->Mount(std::move(entry), parts);
    return gun;
}
}  // namespace

void InstallWeapons() {
    VehicleWeapon::SetMaker(MakeGun);
}

}  // namespace game
