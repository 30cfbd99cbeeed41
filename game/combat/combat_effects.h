#pragma once
// Registers the templates of the combat effects (tracer, sparks, rocket, grenade, damage
// number) under their asset paths, and the weapons that fire them; called once at start-up,
// before any scene loads.
namespace game {

void RegisterCombatEffects();

}  // namespace game
