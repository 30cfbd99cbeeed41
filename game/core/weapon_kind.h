#pragma once
// The kinds of weapon a weapon block can be: exactly one per block. A hit carries the kind
// that fired it. The numbers are the order of the HUD's auto-fire switches.
#include <string_view>

namespace game {

enum class WeaponKind { Machine = 0, Sniper = 1, Rocket = 2, Grenade = 3, CloseCombat = 4 };

// The catalogue's key for the kind ("Machine", "Sniper", ...).
constexpr std::string_view WeaponKindName(WeaponKind kind) {
    switch (kind) {
        case WeaponKind::Machine:
            return "Machine";
        case WeaponKind::Sniper:
            return "Sniper";
        case WeaponKind::Rocket:
            return "Rocket";
        case WeaponKind::Grenade:
            return "Grenade";
        case WeaponKind::CloseCombat:
            return "CloseCombat";
    }
    return "Machine";
}

// Rockets and grenades fly as projectiles; the others hit at once.
constexpr bool IsLauncher(WeaponKind kind) {
    return kind == WeaponKind::Rocket || kind == WeaponKind::Grenade;
}

}  // namespace game
