#pragma once
// One hit on one block: the strength it removes, who fired it and with what. The block that
// is hit subtracts; whoever keeps the score reads the attacker.
#include <cstdint>
#include <string>

#include "game/core/weapon_kind.h"

namespace game {

struct DamageData {
    int32_t damage = 0;
    std::string attacker;  // the shooting vehicle's object name; empty when no vehicle fired it
    WeaponKind weapon = WeaponKind::Machine;
};

}  // namespace game
