#pragma once
namespace engine {
class Scene;
}

namespace game {

// The mirror arena: a sandy wooden-walled ring at dusk where prepared computer vehicles
// ("VehicleAI_0", "VehicleAI_1") are built from the player's own vehicle file; the battle
// ends when they are gone.
void BuildMirrorScene(engine::Scene& scene);

}  // namespace game
