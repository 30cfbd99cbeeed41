#include "game/scenes/scene_registry.h"

#include "engine/core/scene_manager.h"
#include "game/scenes/derby_scene.h"
#include "game/scenes/garage_scene.h"
#include "game/scenes/map_scene.h"
#include "game/scenes/mirror_scene.h"
#include "game/scenes/range_scene.h"

namespace game {

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene("garage", 0, [](engine::Scene& scene) { BuildGarageScene(scene); });
    // Build indices: garage 0, map 1, derby 2, mirror 3, netScene 4, pvp 5.
    engine::SceneManager::RegisterScene("map", 1, [](engine::Scene& scene) { BuildMapScene(scene); });
    engine::SceneManager::RegisterScene("derby", 2, [](engine::Scene& scene) { BuildDerbyScene(scene); });
    engine::SceneManager::RegisterScene("range", 6, [](engine::Scene& scene) { BuildRangeScene(scene); });
    engine::SceneManager::RegisterScene("mirror", 3, [](engine::Scene& scene) { BuildMirrorScene(scene); });
}

}  // namespace game
