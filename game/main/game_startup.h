#pragma once
#include "engine/app/app_options.h"

namespace game {

// Sets up platform facts, storage and scenes, then runs the chosen loop. Returns the exit code.
int RunGame(const engine::AppOptions& options);

}  // namespace game
