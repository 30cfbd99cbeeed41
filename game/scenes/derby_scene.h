#pragma once
namespace engine {
class Scene;
}

namespace game {

// The derby arena: a walled concrete yard with cover and ramps, four prepared computer
// vehicles ("VehicleAI_0" ... "VehicleAI_3") that the spawner "AISpawn" wakes by the derby
// level, the player's vehicle root "PlayerVehicle" and the battle HUD, whose registry ends
// the battle when the enemies are gone.
void BuildDerbyScene(engine::Scene& scene);

}  // namespace game
