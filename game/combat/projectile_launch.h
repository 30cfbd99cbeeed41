#pragma once
// What a launcher hands the rocket or grenade it creates at the muzzle.
#include "engine/core/game_object.h"

namespace game {

class GunVehicle;

struct ProjectileLaunch {
    engine::Weak<engine::GameObject> target;   // may be empty: flies straight on
    engine::Weak<GunVehicle> gun;              // shows the damage numbers of its hits
    engine::Weak<engine::GameObject> shooter;  // the launching vehicle's root: spared by the blast
    int damage = 10;                           // damage budget of the explosion
    bool ai = false;                           // fired by a computer-driven vehicle
    bool isClient = false;                     // replayed shot: shows and pushes, never damages
};

}  // namespace game
