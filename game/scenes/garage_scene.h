#pragma once
namespace engine {
class Scene;
}
// The garage: main menu, build controller and the current slot's vehicle.
void BuildGarageScene(engine::Scene& scene);
