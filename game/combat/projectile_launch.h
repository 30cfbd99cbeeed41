#pragma once
// What a launcher hands the rocket or grenade it creates at the muzzle.
#include <string>

#include "engine/core/game_object.h"
#include "game/core/weapon_kind.h"

namespace game {

class GunVehicle;

struct ProjectileLaunch {
    engine::Weak<engine::GameObject> target;   // may be empty: flies straight on
    engine::Weak<GunVehicle> gun;              // shows the damage numbers of its hits
    engine::Weak<engine::GameObject> shooter;  // the launching vehicle's root: spared by the blast
    int damage = 10;                           // damage budget of the explosion
    bool ai = false;                           // fired by a computer-driven vehicle
    std::string attacker;                      // the firing vehicle's object name
    WeaponKind weapon = WeaponKind::Rocket;
    bool isClient = false;  // replayed shot: shows and pushes, never damages
};

}  // namespace game
