#pragma once

namespace game {

// Registers the builders of the game's scenes by name and build index.
void RegisterGameScenes();

}  // namespace game
