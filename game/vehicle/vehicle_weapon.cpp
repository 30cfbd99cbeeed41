/*
 * Creates the weapon component of a block through an installed maker function, or a plain
 * VehicleWeapon when there is none, and supplies default values while a weapon has no entry.
 */
#include "game/vehicle/vehicle_weapon.h"

#include "engine/core/log.h"
#include "game/core/block_definition.h"

namespace game {

namespace {
// Shared by all vehicles; setting it later does not replace components already added.
VehicleWeapon::Maker maker = nullptr;
}  // namespace

void VehicleWeapon::SetMaker(Maker m) {
    maker = m;
}

const GunDef& VehicleWeapon::entry() const {
    static const GunDef defaults;
    return entry_ ? *entry_ : defaults;
}

WeaponKind VehicleWeapon::kind() const {
    return entry().kind;
}

VehicleWeapon* VehicleWeapon::AddTo(engine::GameObject& block, Entry entry, const WeaponParts& parts) {
    if (maker) return maker(block, std::move(entry), parts);
    static bool told = false;
    if (!told) {
        told = true;
        engine::Log::Warning("weapon blocks have no firing part: no weapon maker is installed");
    }
    auto* weapon = block.AddComponent<VehicleWeapon>();
    weapon->UseEntry(std::move(entry));
    return weapon;
}

}  // namespace game
