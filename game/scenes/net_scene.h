#pragma once
#include "engine/core/scene.h"

namespace game {

// "netScene": the ground of real-time battles. The networked vehicles come from the server;
// the server's own instance of the scene has no HUD.
void BuildNetScene(engine::Scene& scene);

}  // namespace game
