#pragma once
// The most damage one hit of any weapon of the block catalogue can deal: a machine-gun or
// sniper shot deals up to 1.2 x its damage, a rocket or grenade blast at most its damage on
// the first block, a blade or drill its damage plus half the speed figure it counts.
#include <cstdint>
#include <string>

namespace game {

struct HitDamageBound {
    int32_t damage = 0;
    std::string weapon;  // the block whose hit reaches it

    static HitDamageBound FromCatalog();
};

}  // namespace game
