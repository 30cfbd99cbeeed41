#pragma once
namespace engine {
class Scene;
}

namespace game {

// The garage: main menu, build controller and the current slot's vehicle.
void BuildGarageScene(engine::Scene& scene);

}  // namespace game
