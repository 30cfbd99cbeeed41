/*
 * Walks the block catalogue once, works out the hardest single hit of each gun from its weapon
 * kind, and keeps the largest with its block's name.
 */
#include "servers/game_server/hit_damage_bound.h"

#include <cmath>

#include "game/combat/gun_vehicle.h"
#include "game/core/block_catalog.h"
#include "game/core/block_definition.h"

namespace game {

HitDamageBound HitDamageBound::FromCatalog() {
    HitDamageBound bound;
    for (const std::string& name : BlockCatalog::Names()) {
        auto found = BlockCatalog::Find(name);
        if (!found.ok() || !(*found)->gun) continue;
        const GunDef& gun = *(*found)->gun;
        // Whole numbers throughout: a speed limit of 75 would add 37 to a blade, and a shot of
        // 14.4 counts as 14.
        int32_t most = 0;
        if (gun.kind == WeaponKind::CloseCombat)
            most = static_cast<int32_t>(gun.damage) + static_cast<int32_t>(GunVehicle::kMaxChargeSpeed) / 2;
        else if (IsLauncher(gun.kind))
            most = static_cast<int32_t>(gun.damage);
        else
            most = static_cast<int32_t>(std::trunc(GunVehicle::kDamageSpreadHigh * gun.damage));
        // On a tie the first name stays.
        if (most > bound.damage) {
            bound.damage = most;
            bound.weapon = name;
        }
    }
    return bound;
}

}  // namespace game
