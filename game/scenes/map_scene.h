#pragma once
namespace engine {
class Scene;
}

namespace game {

// The mission map: a 640 x 640 landscape of hills and roads ("Terrain") with rocks, trees
// and ramps, three missions ("Missions/..."), prepared computer vehicles
// ("VehicleAI_0" ...) that the spawner "AISpawn" wakes as the player comes near, the
// player's vehicle root "PlayerVehicle" and the battle HUD.
void BuildMapScene(engine::Scene& scene);

}  // namespace game
