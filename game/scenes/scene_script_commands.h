#pragma once
// Automation commands about the game's scenes:
//   mark PlayerVehicle            remembers where the object stands now
//   expect-moved PlayerVehicle 5  fails unless it is at least 5 units from the mark
namespace engine {
class ScriptRunner;
}

namespace game {

void RegisterSceneScriptCommands(engine::ScriptRunner& runner);

}  // namespace game
