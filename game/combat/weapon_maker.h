#pragma once
// Makes vehicles build their weapon blocks as this layer's firing weapons (GunVehicle).
// Called once at start-up with the combat effects, before any vehicle is assembled.
namespace game {

void InstallWeapons();

}  // namespace game
