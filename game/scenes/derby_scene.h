#pragma once
namespace engine {
class Scene;
}

namespace game {

// The derby arena: walled ground, lights, spawn points for the opponents, the player's
// vehicle root "PlayerVehicle" and the battle HUD.
void BuildDerbyScene(engine::Scene& scene);

}  // namespace game
