#include "game/vehicle/vehicle_weapon.h"

#include "engine/core/log.h"
#include "game/core/block_definition.h"

namespace game {

namespace {
VehicleWeapon::Maker maker = nullptr;
}  // namespace

void VehicleWeapon::SetMaker(Maker m) {
    maker = m;
}

VehicleWeapon* VehicleWeapon::AddTo(engine::GameObject& block, const GunDef& def, const WeaponParts& parts) {
    if (maker) return maker(block, def, parts);
    static bool told = false;
    if (!told) {
        told = true;
        engine::Log::Warning("weapon blocks have no firing part: no weapon maker is installed");
    }
    auto* weapon = block.AddComponent<VehicleWeapon>();
    weapon->kind = def.kind;
    return weapon;
}

}  // namespace game
