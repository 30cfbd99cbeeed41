#pragma once
namespace engine {
class Scene;
}

namespace game {

// The shooting range: flat ground with a low wall off to the side, the player's vehicle at the
// origin facing +Z, a copy of it as "TargetVehicle" 20 units ahead, and the battle HUD with
// its way back to the garage always shown. Nothing is paid or counted there.
void BuildRangeScene(engine::Scene& scene);

}  // namespace game
