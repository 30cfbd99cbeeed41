#pragma once
// The area effect of an exploding rocket or grenade: every collider within the radius pushes
// its vehicle (or loose body) away, and blocks on the vehicle layer take a damage budget that
// shrinks with each block's distance, in the order the overlap test returns them.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/math.h"
#include "game/core/weapon_kind.h"

namespace engine {
class Transform;
}

namespace game {

enum class BudgetFalloff {
    DistanceSquared,  // rocket: the budget loses d² truncated per block
    Distance,         // grenade: the budget loses d truncated per block
};

struct Blast {
    engine::Vector3 center{0};
    float radius = 0;
    int32_t budget = 0;     // damage before the first block's distance is taken off
    float pushPerMass = 0;  // explosion strength per unit of the pushed body's mass
    BudgetFalloff falloff = BudgetFalloff::Distance;
    std::string attacker;  // the firing vehicle's object name
    WeaponKind weapon = WeaponKind::Rocket;
    bool isClient = false;  // a replayed shot: pushes, never damages
    // The shooter's vehicle root: its own blocks are left out of its blast.
    const engine::Transform* shooter = nullptr;
};

// Shown for each damage message: the damage and where the block is.
using DamageNumber = std::function<void(int32_t damage, engine::Vector3 position)>;

// Applies the blast to the current world; returns how many damage messages went out.
int ApplyBlast(const Blast& blast, const DamageNumber& showNumber);

}  // namespace game
