#include "game/scenes/scene_registry.h"

#include "engine/core/scene_manager.h"
#include "game/scenes/derby_scene.h"
#include "game/scenes/garage_scene.h"
#include "game/scenes/range_scene.h"

namespace game {

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene("garage", 0, [](engine::Scene& scene) { BuildGarageScene(scene); });
    engine::SceneManager::RegisterScene("derby", 2, [](engine::Scene& scene) { BuildDerbyScene(scene); });
    engine::SceneManager::RegisterScene("range", 6, [](engine::Scene& scene) { BuildRangeScene(scene); });
}

}  // namespace game
