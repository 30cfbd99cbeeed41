#include "game/scenes/scene_registry.h"

#include "engine/core/scene_manager.h"
#include "game/modes/replay_session.h"
#include "game/scenes/derby_scene.h"
#include "game/scenes/garage_scene.h"
#include "game/scenes/map_scene.h"
#include "game/scenes/mirror_scene.h"
#include "game/scenes/net_scene.h"
#include "game/scenes/pvp_scene.h"
#include "game/scenes/range_scene.h"

namespace game {

namespace {
// Every scene passes the replay session first: a battle is recorded (or played back) from the
// state it is built in, and leaving one ends its recording.
void Register(const char* name, int buildIndex, void (*build)(engine::Scene&)) {
    engine::SceneManager::RegisterScene(name, buildIndex, [name, build](engine::Scene& scene) {
        ReplaySession::Get().OnSceneBuilding(name);
        build(scene);
    });
}
}  // namespace

void RegisterGameScenes() {
    // Build indices: garage 0, map 1, derby 2, mirror 3, netScene 4, pvp 5.
    Register("garage", 0, BuildGarageScene);
    Register("map", 1, BuildMapScene);
    Register("derby", 2, BuildDerbyScene);
    Register("range", 6, BuildRangeScene);
    Register("mirror", 3, BuildMirrorScene);
    Register("netScene", 4, BuildNetScene);
    Register("pvp", 5, BuildPvpScene);
}

}  // namespace game
