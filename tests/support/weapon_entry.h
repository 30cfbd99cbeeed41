#pragma once
// Tests that need a weapon with other values give it a changed copy of its catalogue entry.
#include <memory>

#include "game/core/block_definition.h"
#include "game/vehicle/vehicle_weapon.h"

namespace test_support {

template <class Change>
void ChangeEntry(game::VehicleWeapon& weapon, Change change) {
    auto copy = std::make_shared<game::GunDef>(weapon.entry());
    change(*copy);
    weapon.UseEntry(std::move(copy));
}

}  // namespace test_support
