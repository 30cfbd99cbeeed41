#pragma once
// Script commands for playing the progression by the calendar:
//   clock 2024-03-10 10:00:00   the platform's clock, fixed at that UTC time (local = UTC)
//   clock +86400                 the fixed clock moved on (or back, with a minus) by seconds
namespace engine {
class ScriptRunner;
}

namespace game {

void RegisterProgressionScriptCommands(engine::ScriptRunner& runner);

}  // namespace game
